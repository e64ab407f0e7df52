#include "RIRavaRodidirov/WriteIdentity.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>

namespace RIRavaRodidirov {

WriteBody::WriteBody(std::initializer_list<std::string_view> parts) {
    for (auto part : parts) add(part);
}

WriteBody& WriteBody::add(std::string_view part) {
    m_text += std::to_string(part.size());
    m_text += ':';
    m_text += part;
    return *this;
}

WriteBody& WriteBody::add(const std::vector<std::string>& parts) {
    add(std::to_string(parts.size()));
    for (const auto& part : parts) add(part);
    return *this;
}

std::string writeDigest(std::string_view text) {
    // OpenSSL's own end at exit would free what a digest on another thread still reads while
    // an exit from another thread runs: it is left undone, the process's end frees it all.
    static const bool ready = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)ready;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int at = 0; at < length; ++at) {
        hex.push_back(digits[digest[at] >> 4]);
        hex.push_back(digits[digest[at] & 0xF]);
    }
    return hex;
}

WriteIdentity::WriteIdentity(std::string road, const WriteBody& target, const WriteBody& body)
    : m_road(std::move(road)), m_bodyDigest(writeDigest(body.text())) {
    m_text = WriteBody{m_road, writeDigest(target.text()), m_bodyDigest}.text();
}

}  // namespace RIRavaRodidirov
