/*
 * Pins the digests, block ciphers, key derivations and text encodings to known byte values, then
 * checks that bad input comes back as an error result. FromHex turns the hex literals into bytes
 * for the cipher tests, so those rest on HexDecode, which has its own test at the end. The
 * one-pass ciphers are checked against known answers first and then serve as the reference for the
 * piecewise BlockCipherStream. The tests share no state and can run in any order.
 */
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/crypto/KeyDerivation.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace engine::crypto;

namespace
{

// A bad literal is reported without ending the test, because a gtest ASSERT cannot be used in a
// function that returns a value. The caller then goes on with empty bytes, so one typo may show up
// as several failures.
Bytes FromHex(std::string_view hex)
{
    auto bytes = HexDecode(hex);
    EXPECT_TRUE(bytes) << bytes.ErrorMessage();
    return bytes ? bytes.Value() : Bytes{};
}

} // namespace

TEST(Digest, KnownAnswers)
{
    struct Case
    {
        DigestAlgorithm algorithm;
        const char* input;
        const char* hex;
    };
    const Case cases[] = {
        // RFC 1321
        {DigestAlgorithm::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {DigestAlgorithm::Md5, "a", "0cc175b9c0f1b6a831c399e269772661"},
        {DigestAlgorithm::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestAlgorithm::Md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {DigestAlgorithm::Md5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        // FIPS 180
        {DigestAlgorithm::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestAlgorithm::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {DigestAlgorithm::Sha1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {DigestAlgorithm::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {DigestAlgorithm::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(HexEncode(ComputeDigest(c.algorithm, AsBytes(c.input))), c.hex) << c.input;
        // Ties DigestLength to the size really produced, so that a buffer sized from it fits.
        EXPECT_EQ(ComputeDigest(c.algorithm, AsBytes(c.input)).size(), DigestLength(c.algorithm));
    }
    EXPECT_EQ(Md5Hex("abc", HexCase::Upper), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // SHA-256 gives 32 bytes, and each byte takes two hex characters.
    EXPECT_EQ(Sha256Hex("abc").size(), 64u);
}

TEST(Digest, PiecewiseEqualsWholeAndRestartsAfterFinish)
{
    Digest md5(DigestAlgorithm::Md5);
    md5.Update("message ");
    // An empty piece in the middle must leave the running state untouched, so the result is still
    // that of the text hashed whole.
    md5.Update(std::string_view());
    md5.Update("digest");
    EXPECT_EQ(HexEncode(md5.Finish()), "f96b697d7cb7938d525a2f31aaf161d0");
    // No new object and no explicit reset: Finish has to put the state back to the start. If it
    // did not, this digest would cover more than "abc" and miss the known answer.
    md5.Update("abc");
    EXPECT_EQ(HexEncode(md5.Finish()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(TripleDes, KnownAnswerThreeKeyAndTwoKeyForm)
{
    // NIST SP 800-67, the three-key example (its plaintext is spelt "qufck").
    Bytes key = FromHex("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
    auto encrypted = TripleDesEcbEncrypt(key, AsBytes("The qufck brown fox jump"));
    ASSERT_TRUE(encrypted) << encrypted.ErrorMessage();
    ASSERT_EQ(encrypted->size(), 32u); // three blocks and a full block of padding
    // The comparison stops at the 24 bytes that come from the text; the fourth block holds padding
    // and is covered by the decryption below.
    EXPECT_EQ(HexEncode(ByteView(*encrypted).first(24), HexCase::Upper),
              "A826FD8CE53B855FCCE21C8112256FE668D5C05DD9B6B900");
    auto decrypted = TripleDesEcbDecrypt(key, *encrypted);
    ASSERT_TRUE(decrypted) << decrypted.ErrorMessage();
    EXPECT_EQ(ToText(*decrypted), "The qufck brown fox jump");

    // A 16-byte key is K1 K2 with K3 = K1.
    Bytes twoKey = FromHex("0123456789ABCDEF23456789ABCDEF01");
    // The first eight bytes of the short key are written again at the end, which makes the 24-byte
    // form explicit.
    Bytes expanded = FromHex("0123456789ABCDEF23456789ABCDEF010123456789ABCDEF");
    EXPECT_EQ(TripleDesEcbEncrypt(twoKey, AsBytes("x")).Value(),
              TripleDesEcbEncrypt(expanded, AsBytes("x")).Value());

    // An empty text is one block of padding: 12 Base64 characters.
    auto empty = TripleDesEcbEncrypt(twoKey, {});
    ASSERT_TRUE(empty);
    // One block is 8 bytes; Base64 turns three-byte groups, the last one filled up, into four
    // characters each, so 3 * 4 = 12.
    EXPECT_EQ(Base64Encode(*empty).size(), 12u);
    EXPECT_TRUE(TripleDesEcbDecrypt(twoKey, *empty).Value().empty());
}

TEST(Aes256Cbc, KnownAnswerNist80038A)
{
    Bytes key = FromHex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plaintext = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    auto encrypted = Aes256CbcEncrypt(key, iv, plaintext);
    ASSERT_TRUE(encrypted) << encrypted.ErrorMessage();
    // The 64 bytes of plaintext already fill four blocks, so padding adds a whole fifth one: 64 +
    // 16 = 80. The vector below covers the first four.
    ASSERT_EQ(encrypted->size(), 80u);
    EXPECT_EQ(HexEncode(ByteView(*encrypted).first(64)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    EXPECT_EQ(Aes256CbcDecrypt(key, iv, *encrypted).Value(), plaintext);
}

TEST(Ciphers, BadLengthPaddingAndKeysAreErrors)
{
    Bytes desKey = FromHex("0123456789ABCDEF23456789ABCDEF01");
    Bytes aesKey(32, 0x11);
    Bytes iv(16, 0x22);
    Bytes desCipher = TripleDesEcbEncrypt(desKey, AsBytes("secret text")).Value();
    Bytes aesCipher = Aes256CbcEncrypt(aesKey, iv, AsBytes("secret text")).Value();

    // Zero is a multiple of 8, yet an empty cipher text is refused: even an empty message encrypts
    // to one block, so no valid cipher text has length 0.
    EXPECT_NE(TripleDesEcbDecrypt(desKey, {}).ErrorMessage().find("not a positive multiple of 8"),
              std::string::npos);
    EXPECT_FALSE(TripleDesEcbDecrypt(desKey, ByteView(desCipher).first(15)));
    EXPECT_NE(
        Aes256CbcDecrypt(aesKey, iv, ByteView(aesCipher).first(17)).ErrorMessage().find("multiple of 16"),
        std::string::npos);

    // A wrong key leaves random padding. Most such keys fail the padding check; with the fixed
    // keys below it does, and a failure is never reported as success with garbage.
    Bytes otherDesKey = FromHex("FEDCBA9876543210FEDCBA9876543210");
    auto wrongDes = TripleDesEcbDecrypt(otherDesKey, desCipher);
    ASSERT_FALSE(wrongDes);
    EXPECT_NE(wrongDes.ErrorMessage().find("bad padding"), std::string::npos);
    Bytes tampered = aesCipher;
    // Changing one bit of a cipher block scrambles the whole block it decrypts to, and here that
    // block holds the padding. With fixed key, IV and text the outcome is the same on each run.
    tampered.back() ^= 0x01;
    EXPECT_NE(Aes256CbcDecrypt(aesKey, iv, tampered).ErrorMessage().find("bad padding"), std::string::npos);

    // These lengths belong to other ciphers: 8 bytes is a single DES key and 16 bytes an AES-128
    // key. The last line has a proper key but an IV of half an AES block.
    EXPECT_FALSE(TripleDesEcbEncrypt(Bytes(8, 1), AsBytes("x")));
    EXPECT_FALSE(Aes256CbcEncrypt(Bytes(16, 1), iv, AsBytes("x")));
    EXPECT_FALSE(Aes256CbcEncrypt(aesKey, Bytes(8, 1), AsBytes("x")));
}

TEST(BlockCipherStream, PiecesMatchOnePassAndDecipherInPlace)
{
    Bytes aesKey = FromHex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes desKey = FromHex("0123456789ABCDEF23456789ABCDEF01");
    Bytes plaintext;
    // A length of 100 is a multiple of neither block size, so both ciphers must pad: AES by 12
    // bytes to 112, Triple DES by 4 to 104. The cast keeps the low eight bits, so the values wrap
    // after 36 * 7 = 252.
    for (int i = 0; i < 100; ++i)
        plaintext.push_back(static_cast<uint8_t>(i * 7));

    struct Case
    {
        const char* name;
        Bytes whole; // the whole-message cipher of the plaintext
        // Makes a fresh stream for the given direction. The lambdas below hold the keys and the IV
        // by reference, so they must not outlive this test body.
        std::function<engine::Result<BlockCipherStream>(CipherDirection)> start;
    };
    Case cases[] = {
        {"AES-256-CBC", Aes256CbcEncrypt(aesKey, iv, plaintext).Value(),
         [&](CipherDirection direction) { return BlockCipherStream::Aes256Cbc(aesKey, iv, direction); }},
        {"Triple DES", TripleDesEcbEncrypt(desKey, plaintext).Value(),
         [&](CipherDirection direction) { return BlockCipherStream::TripleDesEcb(desKey, direction); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto encrypt = c.start(CipherDirection::Encrypt);
        ASSERT_TRUE(encrypt) << encrypt.ErrorMessage();
        const size_t block = encrypt->BlockSize();
        // The stream works on whole blocks and adds no padding itself, so the test builds the
        // PKCS#7 tail by hand: as many bytes as are lacking, each holding that number.
        Bytes padded = plaintext;
        const size_t padding = Pkcs7PaddedLength(plaintext.size(), block) - plaintext.size();
        padded.insert(padded.end(), padding, static_cast<uint8_t>(padding));
        ASSERT_EQ(padded.size(), c.whole.size());

        // Uneven pieces of whole blocks: the chaining carries over.
        Bytes out(padded.size());
        // For AES the cuts are 0, 16, 80 and 112, which gives pieces of one, four and two blocks.
        // For Triple DES they are 0, 8, 40 and 104, so one, four and eight blocks.
        const size_t cuts[] = {0, block, 5 * block, padded.size()};
        for (size_t i = 0; i + 1 < std::size(cuts); ++i)
            ASSERT_TRUE(encrypt->Update(ByteView(padded).subspan(cuts[i], cuts[i + 1] - cuts[i]),
                                        std::span(out).subspan(cuts[i], cuts[i + 1] - cuts[i])));
        EXPECT_EQ(out, c.whole);

        auto decrypt = c.start(CipherDirection::Decrypt);
        ASSERT_TRUE(decrypt);
        // Input and output are the same memory. CBC decryption needs the previous cipher block
        // after its place has been overwritten with plain text, so the stream must keep a copy.
        // Splitting after two blocks tests this across calls as well.
        Bytes inPlace = c.whole;
        ASSERT_TRUE(
            decrypt->Update(std::span(inPlace).first(2 * block), std::span(inPlace).first(2 * block)));
        ASSERT_TRUE(
            decrypt->Update(std::span(inPlace).subspan(2 * block), std::span(inPlace).subspan(2 * block)));
        EXPECT_EQ(inPlace, padded);
        // The padding is still in the decrypted bytes; a user of the stream has to ask for its
        // length and cut it off.
        EXPECT_EQ(Pkcs7PaddingLength(inPlace, block).Value(), padding);

        Bytes small(block);
        // Both spans are one byte short here, so their lengths agree and only the whole-block rule
        // can refuse the call. In the next call the input is a whole block and only the output
        // length is wrong.
        EXPECT_FALSE(encrypt->Update(ByteView(padded).first(block - 1), std::span(small).first(block - 1)))
            << "not a whole block";
        EXPECT_FALSE(encrypt->Update(ByteView(padded).first(block), std::span(small).first(block - 1)))
            << "an output of another length";
    }
    EXPECT_FALSE(BlockCipherStream::Aes256Cbc(Bytes(16, 1), iv, CipherDirection::Encrypt));
    EXPECT_FALSE(BlockCipherStream::TripleDesEcb(Bytes(8, 1), CipherDirection::Decrypt));
}

TEST(Pkcs7, PaddedLengthsAndPaddingChecks)
{
    EXPECT_EQ(Pkcs7PaddedLength(0, 16), 16u);
    EXPECT_EQ(Pkcs7PaddedLength(15, 16), 16u);
    // A message that ends on a block boundary still gets a full block, since otherwise its last
    // data byte could be taken for a padding count. For 17 bytes in blocks of 8 the next boundary
    // is 24.
    EXPECT_EQ(Pkcs7PaddedLength(16, 16), 32u);
    EXPECT_EQ(Pkcs7PaddedLength(17, 8), 24u);

    // Builds a message of the given total length that ends in the given tail. The tail must not be
    // longer than the total, because the unsigned subtraction would wrap to a huge size.
    auto message = [](size_t length, std::initializer_list<uint8_t> tail)
    {
        Bytes bytes(length - tail.size(), 0xAB);
        bytes.insert(bytes.end(), tail);
        return bytes;
    };
    struct Case
    {
        const char* name;
        Bytes message;
        size_t blockSize;
        // Empty when the check must fail.
        std::optional<size_t> padding;
    };
    // The last byte states the padding length, and the rows vary what can be wrong with it: 0x11
    // claims 17 bytes where a block has 16, and 02 03 03 claims three but the first of them
    // differs. The 15-byte message ends in a valid 0x01 and fails on its length alone.
    const Case cases[] = {
        {"one byte", message(16, {0x01}), 16, 1},
        {"three bytes", message(16, {0x03, 0x03, 0x03}), 16, 3},
        {"a full block", Bytes(16, 0x10), 16, 16},
        {"a full block of eight", message(16, {8, 8, 8, 8, 8, 8, 8, 8}), 8, 8},
        {"zero", message(16, {0x00}), 16, std::nullopt},
        {"longer than a block", message(32, {0x11}), 16, std::nullopt},
        {"one byte differs", message(16, {0x02, 0x03, 0x03}), 16, std::nullopt},
        {"not whole blocks", message(15, {0x01}), 16, std::nullopt},
        {"empty", Bytes{}, 16, std::nullopt},
    };
    for (const Case& c : cases)
    {
        auto padding = Pkcs7PaddingLength(c.message, c.blockSize);
        EXPECT_EQ(padding.HasValue(), c.padding.has_value()) << c.name;
        // A disagreement was already reported above; this guard keeps the test from reading a
        // value out of an error or an empty optional.
        if (padding && c.padding)
        {
            EXPECT_EQ(padding.Value(), *c.padding) << c.name;
        }
    }
}

TEST(Pbkdf2HmacSha1, Rfc6070Vectors)
{
    struct Case
    {
        // A std::string rather than a C string, since one vector has zero bytes inside the
        // password and the salt. The explicit lengths 9 and 5 below keep the text after the zero.
        std::string password;
        std::string salt;
        uint32_t iterations;
        size_t length;
        const char* hex;
    };
    // The 25-byte row is longer than one SHA-1 output of 20 bytes, so it needs a second derived
    // block, of which five bytes are used.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases)
    {
        auto derived = Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, c.length);
        ASSERT_TRUE(derived) << derived.ErrorMessage();
        EXPECT_EQ(HexEncode(*derived), c.hex) << c.password << " " << c.iterations;
    }
    // Zero iterations and a zero output length are errors, not an empty key.
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 20));
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 1, 0));
}

TEST(Sha1ChainDerivation, KeyAndIvLayout)
{
    // Expected values computed independently from the layout with a separate SHA-1 implementation.
    auto derived = DeriveSha1ChainKeyAndIv(AsBytes("qornitvel$%^"), AsBytes("12"), 100);
    ASSERT_TRUE(derived) << derived.ErrorMessage();
    EXPECT_EQ(HexEncode(derived->key), "e56e2df3a173618bf5cbda325b26ac78ddebfe9c1a794be2f82c6cdc197bc2f2");
    EXPECT_EQ(HexEncode(derived->iv), "f5cbda325b26ac7855ba9391f6072058");
    // The IV overlaps the key: its first eight bytes are key bytes 8 to 15, seen above as
    // f5cbda325b26ac78 in both values.
    EXPECT_TRUE(std::equal(derived->iv.begin(), derived->iv.begin() + 8, derived->key.begin() + 8));
    // A single iteration is refused.
    EXPECT_FALSE(DeriveSha1ChainKeyAndIv(AsBytes("p"), AsBytes("s"), 1));
}

TEST(Base64, Rfc4648VectorsRoundTrip)
{
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(ToText(*decoded), plain);
    }
    // Covers each byte value, zero and those above 0x7F included. 256 is 85 groups of three and
    // one byte over, so the padded ending is used too.
    Bytes all(256);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)).Value(), all);
}

TEST(Base64, InvalidInputIsAnError)
{
    // Decoding is strict: missing or misplaced padding, text after the padding, spaces, line
    // breaks and the URL alphabet's '-' and '_' are refused, not skipped.
    for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "====", "=Zg=", "Zg==Zg==", "Zm9v!A==", "Zm9v\nYmFy",
                             "Zm 9v", "Zm-v", "Zm_v", "Zg=a"})
        EXPECT_FALSE(Base64Decode(text)) << text;
}

TEST(Hex, DecodeEitherCaseAndRejectBadText)
{
    EXPECT_EQ(HexDecode("00ffA0").Value(), (Bytes{0x00, 0xff, 0xa0}));
    EXPECT_EQ(HexEncode(Bytes{0xab, 0x01}, HexCase::Upper), "AB01");
    EXPECT_TRUE(HexDecode("").Value().empty());
    // An odd number of digits fails. "0x" has an even length but fails on the 'x', so a prefix is
    // not skipped.
    EXPECT_FALSE(HexDecode("abc"));
    EXPECT_FALSE(HexDecode("zz"));
    EXPECT_FALSE(HexDecode("0x"));
}
