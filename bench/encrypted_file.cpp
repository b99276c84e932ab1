// The encrypted file format on a 1 MiB table, against what the same work costs done by hand.
//
// The two comparisons run the client and its baseline in the same iteration, alternating which goes
// first, so drift of a shared machine (and of the disk's flush times) falls on both alike; the time
// shown is the client's, the counters give both per iteration and the ratio client / baseline.
//  - read:  ReadEncryptFile (derive the key, read, decipher, check the padding, drop the byte-order
//           mark, check the UTF-8) against a raw read() of the file into a buffer plus OpenSSL's
//           AES-256-CBC decryption of it into another, with the key derived beforehand;
//  - write: WriteEncryptFile (derive, check the UTF-8, encipher, write atomically) against
//           OpenSSL's encryption of the byte-order mark and text followed by a raw atomic write of
//           the bytes: temporary file, write, fsync, rename, folder fsync, the same flushes.
// The client checks its text with engine::IsValidUtf8, whose speed is its own matter; each
// iteration also times that check alone on the same text, and "ratio_less_utf8" is the ratio with
// that time taken off the client's. The in-memory benchmarks after them split the client's share
// into its steps.

#include "AlternateTimer.h"
#include "core/TessFileHandler.h"
#include "engine/text/Utf.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr size_t kFileSize = 1024 * 1024;

// JSON-like text, as the cached game tables are.
std::string TableText()
{
    std::string text;
    text.reserve(kFileSize);
    for (int row = 0; text.size() < kFileSize; ++row)
        text +=
            "{\"code\":" + std::to_string(row) + ",\"name\":\"아이템 " + std::to_string(row % 97) + "\"},";
    text.resize(kFileSize);
    // The cut may fall inside a Hangul syllable: end on a whole character, as a real table does.
    return engine::TruncateUtf8Bytes(text, kFileSize);
}

const std::string& Text()
{
    static const std::string text = TableText();
    return text;
}

const std::vector<unsigned char>& PlainWithByteOrderMark()
{
    static const std::vector<unsigned char> plain = []
    {
        std::vector<unsigned char> bytes{0xEF, 0xBB, 0xBF};
        bytes.insert(bytes.end(), Text().begin(), Text().end());
        return bytes;
    }();
    return plain;
}

const engine::crypto::KeyAndIv& Keys()
{
    static const engine::crypto::KeyAndIv keys = TessFileHandler::DeriveKeyAndIv("qornitvel$%^").Value();
    return keys;
}

std::string TempFile(const char* name)
{
    static const std::string folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vh_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        return pattern;
    }();
    return folder + "/" + name;
}

struct CipherContext
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(context); }
};

// OpenSSL's AES-256-CBC with its own padding; `output` has room for the input and a block.
size_t OpenSslCbc(bool encrypt, const unsigned char* input, size_t size, unsigned char* output)
{
    CipherContext cipher;
    EVP_CipherInit_ex(cipher.context, EVP_aes_256_cbc(), nullptr, Keys().key.data(), Keys().iv.data(),
                      encrypt ? 1 : 0);
    int length = 0;
    int finalLength = 0;
    if (EVP_CipherUpdate(cipher.context, output, &length, input, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(cipher.context, output + length, &finalLength) != 1)
        throw std::runtime_error("OpenSSL cipher failed");
    return static_cast<size_t>(length + finalLength);
}

// Baseline read: the file into a buffer with read(), then deciphered into another buffer.
size_t RawReadAndDecrypt(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    struct stat info
    {
    };
    ::fstat(fd, &info);
    const size_t size = static_cast<size_t>(info.st_size);
    auto cipher = std::make_unique_for_overwrite<unsigned char[]>(size);
    size_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::read(fd, cipher.get() + done, size - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    auto plain = std::make_unique_for_overwrite<unsigned char[]>(size + 16);
    const size_t length = OpenSslCbc(false, cipher.get(), done, plain.get());
    benchmark::DoNotOptimize(plain.get());
    return length;
}

// Baseline write: enciphered by OpenSSL, then replaced atomically with the client's flushes.
void EncryptAndRawAtomicWrite(const std::string& path)
{
    const auto& plain = PlainWithByteOrderMark();
    auto cipher = std::make_unique_for_overwrite<unsigned char[]>(plain.size() + 16);
    const size_t length = OpenSslCbc(true, plain.data(), plain.size(), cipher.get());

    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + temporary);
    size_t done = 0;
    while (done < length)
    {
        const ssize_t put = ::write(fd, cipher.get() + done, length - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            throw std::runtime_error("cannot write " + temporary);
        done += static_cast<size_t>(put);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
    const int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

// Runs both once per iteration, alternating the order, and reports the client's time; the UTF-8
// check of the same text is timed on its own after them.
template <typename Baseline, typename Client>
void Compare(benchmark::State& state, Baseline&& baseline, Client&& client)
{
    auto validation = [] { benchmark::DoNotOptimize(engine::IsValidUtf8(Text())); };
    bench::AlternateTimer timer;
    double validationTotal = 0;
    for (auto _ : state)
    {
        const double clientTime = timer.Step(client, baseline);
        validationTotal += bench::AlternateTimer::Time(validation);
        state.SetIterationTime(clientTime);
    }
    const double clientTotal = timer.ClientTotal();
    const double baselineTotal = timer.BaselineTotal();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = baselineTotal * 1000 / iterations;
    state.counters["client_ms"] = clientTotal * 1000 / iterations;
    state.counters["utf8_ms"] = validationTotal * 1000 / iterations;
    state.counters["ratio"] = clientTotal / baselineTotal;
    state.counters["ratio_less_utf8"] = (clientTotal - validationTotal) / baselineTotal;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}

void BM_ReadEncryptFile_vs_RawReadAndDecrypt(benchmark::State& state)
{
    const std::string path = TempFile("saved_data_read");
    if (TessFileHandler::WriteEncryptFile(path, Text()).IsError())
    {
        state.SkipWithError("setup write failed");
        return;
    }
    Compare(
        state, [&] { benchmark::DoNotOptimize(RawReadAndDecrypt(path)); },
        [&]
        {
            auto text = TessFileHandler::ReadEncryptFile(path);
            if (!text || text->size() != Text().size())
                throw std::runtime_error("read failed");
            benchmark::DoNotOptimize(text);
        });
}
BENCHMARK(BM_ReadEncryptFile_vs_RawReadAndDecrypt)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteEncryptFile_vs_EncryptAndRawAtomicWrite(benchmark::State& state)
{
    const std::string baselinePath = TempFile("saved_data_write_raw");
    const std::string clientPath = TempFile("saved_data_write");
    Compare(
        state, [&] { EncryptAndRawAtomicWrite(baselinePath); },
        [&]
        {
            if (TessFileHandler::WriteEncryptFile(clientPath, Text()).IsError())
                throw std::runtime_error("write failed");
        });
}
BENCHMARK(BM_WriteEncryptFile_vs_EncryptAndRawAtomicWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The steps, in memory ----

void BM_EncryptTextInMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto cipher = TessFileHandler::EncryptText(Text(), Keys());
        benchmark::DoNotOptimize(cipher);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_EncryptTextInMemory)->Unit(benchmark::kMillisecond);

void BM_DecryptTextInMemory(benchmark::State& state)
{
    const engine::crypto::Bytes cipher = TessFileHandler::EncryptText(Text(), Keys()).Value();
    for (auto _ : state)
    {
        auto text = TessFileHandler::DecryptText(cipher, Keys());
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_DecryptTextInMemory)->Unit(benchmark::kMillisecond);

void BM_OpenSslAes256CbcEncrypt(benchmark::State& state)
{
    const auto& plain = PlainWithByteOrderMark();
    std::vector<unsigned char> cipher(plain.size() + 16);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenSslCbc(true, plain.data(), plain.size(), cipher.data()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_OpenSslAes256CbcEncrypt)->Unit(benchmark::kMillisecond);

void BM_OpenSslAes256CbcDecrypt(benchmark::State& state)
{
    const auto& plain = PlainWithByteOrderMark();
    std::vector<unsigned char> cipher(plain.size() + 16);
    cipher.resize(OpenSslCbc(true, plain.data(), plain.size(), cipher.data()));
    std::vector<unsigned char> output(cipher.size() + 16);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenSslCbc(false, cipher.data(), cipher.size(), output.data()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_OpenSslAes256CbcDecrypt)->Unit(benchmark::kMillisecond);

// Checked on every read and write of a text.
void BM_Utf8Validation(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::IsValidUtf8(Text()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_Utf8Validation)->Unit(benchmark::kMillisecond);

// Repeated for every file: 102 SHA-1 computations.
void BM_DeriveKeyAndIv(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto keys = TessFileHandler::DeriveKeyAndIv("qornitvel$%^");
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_DeriveKeyAndIv)->Unit(benchmark::kMicrosecond);

} // namespace
