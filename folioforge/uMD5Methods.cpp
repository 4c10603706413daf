/*
 * Computes MD5 digests through OpenSSL's EVP interface. A TMD5Context owns one digest context for
 * a single digest: Update feeds it, and HexDigest finishes it and turns each byte into two
 * upper-case hex digits, high nibble first. MD5OfFile streams a file through it in 4096-byte
 * chunks.
 */
#include "uMD5Methods.h"

#include "uAppMethods.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <openssl/evp.h>

namespace {

class TMD5Context {
  public:
    TMD5Context() : m_ctx(EVP_MD_CTX_new()) {
        if (!m_ctx || EVP_DigestInit_ex(m_ctx, EVP_md5(), nullptr) != 1)
            throw EAppError("MD5 digest unavailable");
    }
    ~TMD5Context() { EVP_MD_CTX_free(m_ctx); }
    // Copying is deleted so that no two objects free the same EVP context.
    TMD5Context(const TMD5Context &) = delete;
    TMD5Context &operator=(const TMD5Context &) = delete;

    void Update(const void *data, size_t count) {
        // Empty updates are skipped, so a null data pointer from an empty string_view never
        // reaches OpenSSL; an empty input still produces a digest.
        if (count > 0 && EVP_DigestUpdate(m_ctx, data, count) != 1)
            throw EAppError("MD5 digest failed");
    }
    std::string HexDigest() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(m_ctx, digest, &length) != 1)
            throw EAppError("MD5 digest failed");
        static const char kHex[] = "0123456789ABCDEF";
        std::string text;
        text.reserve(length * 2);
        for (unsigned int i = 0; i < length; ++i) {
            text.push_back(kHex[digest[i] >> 4]);
            text.push_back(kHex[digest[i] & 15]);
        }
        return text;
    }

  private:
    EVP_MD_CTX *m_ctx;
};

} // namespace

std::string MD5OfBytes(std::string_view bytes) {
    TMD5Context md5;
    md5.Update(bytes.data(), bytes.size());
    return md5.HexDigest();
}

std::string MD5OfFile(const std::string &path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"),
                                                          &std::fclose);
    if (!file)
        throw EAppError(std::strerror(errno));
    TMD5Context md5;
    unsigned char chunk[4096];
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        if (n > 0)
            md5.Update(chunk, n);
        // A short read means either end of file or an error, and ferror tells them apart; EIO is
        // used when errno was left at 0.
        if (n < sizeof chunk) {
            if (std::ferror(file.get()))
                throw EAppError(std::strerror(errno ? errno : EIO));
            break;
        }
    }
    return md5.HexDigest();
}
