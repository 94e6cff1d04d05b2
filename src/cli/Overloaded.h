#pragma once

namespace gandelor::cli {

// The arms of a std::visit over a command line's value, one lambda for each kind of run.
template <class... Arms>
struct Overloaded : Arms... {
    using Arms::operator()...;
};
template <class... Arms>
Overloaded(Arms...) -> Overloaded<Arms...>;

}  // namespace gandelor::cli
