#pragma once

#include <stdexcept>

namespace gandelor {

// An invoice that is not issued: nothing is numbered or written. what() tells why, in German, in
// UTF-8.
class InvoiceRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace gandelor
