// The encrypted file format on a 1 MiB table: the file handler's whole path (derive, encipher, write
// atomically; read, decipher, decode) and its in-memory cipher step, against OpenSSL's raw
// AES-256-CBC over the same bytes, so the overhead of the format and of the file work shows.

#include "core/TessFileHandler.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <openssl/evp.h>
#include <string>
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
    return text;
}

const std::string& Text()
{
    static const std::string text = TableText();
    return text;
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
        return std::string(::mkdtemp(pattern.data()));
    }();
    return folder + "/" + name;
}

std::vector<unsigned char> OpenSslCbc(bool encrypt, const std::vector<unsigned char>& input)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, Keys().key.data(), Keys().iv.data(),
                      encrypt ? 1 : 0);
    std::vector<unsigned char> output(input.size() + 16);
    int length = 0;
    int finalLength = 0;
    EVP_CipherUpdate(context, output.data(), &length, input.data(), static_cast<int>(input.size()));
    EVP_CipherFinal_ex(context, output.data() + length, &finalLength);
    EVP_CIPHER_CTX_free(context);
    output.resize(static_cast<size_t>(length + finalLength));
    return output;
}

void BM_WriteEncryptFile(benchmark::State& state)
{
    const std::string path = TempFile("saved_data_write");
    for (auto _ : state)
    {
        if (TessFileHandler::WriteEncryptFile(path, Text()).IsError())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_WriteEncryptFile)->Unit(benchmark::kMillisecond);

void BM_ReadEncryptFile(benchmark::State& state)
{
    const std::string path = TempFile("saved_data_read");
    if (TessFileHandler::WriteEncryptFile(path, Text()).IsError())
        state.SkipWithError("setup write failed");
    for (auto _ : state)
    {
        auto text = TessFileHandler::ReadEncryptFile(path);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_ReadEncryptFile)->Unit(benchmark::kMillisecond);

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
    const std::vector<unsigned char> plain(Text().begin(), Text().end());
    for (auto _ : state)
    {
        auto cipher = OpenSslCbc(true, plain);
        benchmark::DoNotOptimize(cipher);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_OpenSslAes256CbcEncrypt)->Unit(benchmark::kMillisecond);

void BM_OpenSslAes256CbcDecrypt(benchmark::State& state)
{
    const std::vector<unsigned char> cipher =
        OpenSslCbc(true, std::vector<unsigned char>(Text().begin(), Text().end()));
    for (auto _ : state)
    {
        auto plain = OpenSslCbc(false, cipher);
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_OpenSslAes256CbcDecrypt)->Unit(benchmark::kMillisecond);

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
