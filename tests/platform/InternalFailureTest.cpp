/*
 * Checks how an exception is sorted into a fault of the program or a failure from outside, and the
 * one-line German message made from a program name and that exception.
 */
#include "platform/InternalFailure.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <system_error>

namespace gandelor::platform {
namespace {

TEST(InternalFailure, ProgramFaultsAreLogicErrorsAndLackOfMemory) {
    EXPECT_TRUE(IsProgramFault(std::out_of_range("row 26")));
    EXPECT_TRUE(IsProgramFault(std::bad_alloc()));
    EXPECT_FALSE(IsProgramFault(std::runtime_error("TERM ist nicht gesetzt")));
    // std::system_error derives from std::runtime_error, not std::logic_error, so an I/O error
    // counts as a failure from outside.
    EXPECT_FALSE(IsProgramFault(std::system_error(EIO, std::generic_category(), "poll")));
}

TEST(InternalFailure, TellsTheKindOfFailure) {
    EXPECT_EQ(InternalFailureMessage("GANDELKO", std::bad_alloc()),
              "GANDELKO: Nicht genug Arbeitsspeicher.");
    EXPECT_EQ(InternalFailureMessage("GANDELKO", std::out_of_range("project 17")),
              "GANDELKO: Programmfehler: project 17");
    // The exception text holds a code page 437 byte, the message is UTF-8: 0x84 comes out as
    // U+00E4.
    EXPECT_EQ(InternalFailureMessage("GANDELOR", std::runtime_error("Ger\x84t")),
              "GANDELOR: Unerwarteter Fehler: Ger\u00e4t");
    // what() of a system_error joins the given prefix and the C library's text for EIO.
    EXPECT_EQ(InternalFailureMessage("GANDELKO",
                                     std::system_error(EIO, std::generic_category(), "write")),
              "GANDELKO: Unerwarteter Fehler: write: Input/output error");
}

}  // namespace
}  // namespace gandelor::platform
