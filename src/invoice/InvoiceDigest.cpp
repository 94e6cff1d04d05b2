/*
 * Hashes a byte string with nettle and spells the digest out as text.
 */
#include "invoice/InvoiceDigest.h"

#include <nettle/sha2.h>

#include <array>
#include <cstdint>

namespace gandelor {

std::string Sha256Hex(std::string_view bytes) {
    sha256_ctx context{};
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        // The high half comes first, so 0x3A gives "3a"; the 32 bytes make 64 digits.
        text += Hex[byte >> 4];
        text += Hex[byte & 0xF];
    }
    return text;
}

}  // namespace gandelor
