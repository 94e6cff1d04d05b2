// Arbitrary key streams through the line input field at arbitrary places on the screen.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/VirtualBackend.h"
#include "screen/LineInput.h"
#include "state/ProgramState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gandelor;
    if (size < 4) return 0;
    const int column = 1 + data[0] % 80;
    const int row = 1 + data[1] % 25;
    const int length = 1 + data[2] % 80;
    const std::size_t promptLength = data[3] % 50;
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string_view prompt = rest.substr(0, promptLength);

    ResetProgramState();
    platform::VirtualBackend machine;
    platform::InstallBackend(machine);
    machine.TypeKeys(rest.substr(prompt.size()));
    machine.TypeKeys("\r");
    try {
        const std::string text = LineInput(column, row, length, prompt);
        if (text.size() > static_cast<std::size_t>(length)) std::abort();
        for (const char c : text) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (byte < 32 || byte == 127) std::abort();
        }
    } catch (const platform::ScriptExhausted&) {
        // An extended key's first byte took the final Enter as its scan code.
    }
    platform::UninstallBackend();
    return 0;
}
