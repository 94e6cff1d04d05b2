#pragma once
// One terminal type's terminfo entry: its capability strings, numbers and flags, and parameterised
// strings expanded into the bytes to send. Several entries may be open at once.

#include <optional>
#include <string>

struct term;  // ncurses' TERMINAL

namespace gandelor::platform {

class Terminfo {
  public:
    // Throws std::runtime_error when the terminfo database has no such type.
    explicit Terminfo(const std::string& terminalType);
    ~Terminfo();
    Terminfo(const Terminfo&) = delete;
    Terminfo& operator=(const Terminfo&) = delete;

    const std::string& Type() const { return type_; }

    std::optional<std::string> String(const char* capability) const;
    int Number(const char* capability) const;  // -1 when absent
    bool Flag(const char* capability) const;

    // The capability with its parameters filled in and padding dropped; empty when absent.
    std::string Expand(const char* capability) const;
    std::string Expand(const char* capability, int p1) const;
    std::string Expand(const char* capability, int p1, int p2) const;

  private:
    void Select() const;
    std::string type_;
    term* entry_ = nullptr;
};

}  // namespace gandelor::platform
