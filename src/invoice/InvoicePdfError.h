#pragma once
// Why an invoice's PDF could not be made, as a German sentence in UTF-8.

#include <stdexcept>

namespace gandelor {

class InvoicePdfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace gandelor
