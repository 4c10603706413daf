// MD5 digests (RFC 1321) as 32 upper-case hexadecimal digits, byte 0 of the digest first.
#pragma once

#include <string>
#include <string_view>

// Digest of a byte string.
std::string MD5OfBytes(std::string_view bytes);
// Digest of a file, read from its first byte in chunks of 4096 bytes. Throws EAppError with
// the system's message when the file cannot be opened or read.
std::string MD5OfFile(const std::string &path);
