// Helpers shared by the logic tests. Temporary folders: a fresh, empty folder per test under
// the system's temporary folder, named after the test and the process, and removed
// afterwards (read-only contents included). Error texts: what an action throws. Guards:
// a program-wide value changed for one scope and given back its previous value.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

namespace testfix {

// Sets variable to value for the life of the guard, then restores what it held before.
template <typename T> class TRestoreGuard {
  public:
    TRestoreGuard(T &variable, T value) : m_variable(variable), m_saved(variable) {
        m_variable = std::move(value);
    }
    ~TRestoreGuard() { m_variable = std::move(m_saved); }
    TRestoreGuard(const TRestoreGuard &) = delete;
    TRestoreGuard &operator=(const TRestoreGuard &) = delete;

  private:
    T &m_variable;
    T m_saved;
};

// The message of the exception the action throws; "(no error)" when it throws none.
inline std::string ErrorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "(no error)";
}

// Creates "tw_<suite>_<test>_<pid>" empty (whatever an earlier run left there); the '/' of
// parameterised test names become '_'.
inline std::filesystem::path MakeTestFolder() {
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("tw_") + test->test_suite_name() + "_" + test->name() + "_" +
                       std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Removes the folder, first giving its owner back every right on it.
inline void RemoveTestFolder(const std::filesystem::path &dir) {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
}

// A temporary folder for the life of the object.
class TTempFolder {
  public:
    TTempFolder() : m_dir(MakeTestFolder()) {}
    ~TTempFolder() { RemoveTestFolder(m_dir); }
    TTempFolder(const TTempFolder &) = delete;
    TTempFolder &operator=(const TTempFolder &) = delete;

    const std::filesystem::path &Dir() const { return m_dir; }
    // A file of the folder.
    std::string Path(const std::string &name) const { return (m_dir / name).string(); }
    // The folder, ending with '/'.
    std::string Folder() const { return m_dir.string() + "/"; }

  private:
    std::filesystem::path m_dir;
};

// A fixture with a temporary folder per test in dir.
class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = MakeTestFolder(); }
    void TearDown() override { RemoveTestFolder(dir); }
    // A file of the folder.
    std::string Path(const std::string &name) const { return (dir / name).string(); }
    // The folder, ending with '/'.
    std::string Folder() const { return dir.string() + "/"; }

    std::filesystem::path dir;
};

// A zlib stream that inflates to `size` zero bytes (an inflation bomb: about a thousandth of
// its inflated size), built without ever holding the inflated bytes: one deflated megabyte
// of zeros, ended by a full flush so that it stands alone, repeated.
inline std::string InflationBomb(int64_t size) {
    constexpr int64_t kChunk = int64_t{1} << 20;
    const std::string zeros(static_cast<size_t>(kChunk), '\0');
    auto deflated = [&zeros](int64_t n, int flush) {
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        std::string out(static_cast<size_t>(deflateBound(&z, static_cast<uLong>(n)) + 64), '\0');
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
        z.avail_in = static_cast<uInt>(n);
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
        deflateEnd(&z);
        return out;
    };
    std::string stream = "\x78\xDA"; // zlib header, best compression
    const std::string block = deflated(kChunk, Z_FULL_FLUSH);
    for (int64_t done = 0; done + kChunk <= size; done += kChunk)
        stream += block;
    stream += deflated(size % kChunk, Z_FINISH);
    // Adler-32 of zeros: the first sum stays 1, the second counts the bytes.
    const uint32_t adler = static_cast<uint32_t>((size % 65521) << 16 | 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += static_cast<char>((adler >> shift) & 0xFF);
    return stream;
}

} // namespace testfix
