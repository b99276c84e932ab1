/*
 * Builds two certificate authorities and a server certificate by running openssl in a new
 * temporary folder. Shared makes the set on the first call, registers the folder's removal for
 * process exit and hands the same object to later callers. Each step writes files that later ones
 * read, so the authority has to exist before the server's request is signed.
 */
#include "support/TestCertificates.h"

#include "support/Subprocess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace vhtest
{
namespace
{
// args must not be empty, since the message names its first entry. RunProgram itself throws when
// openssl cannot start or overruns its default timeout.
void Openssl(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"openssl"};
    argv.insert(argv.end(), args.begin(), args.end());
    if (RunProgram(argv) != 0)
        throw std::runtime_error("TestCertificates: openssl " + args.front() + " failed");
}

// Makes a self-signed certificate and its key as name.pem and name.key. With -nodes the key is
// unencrypted, so openssl asks for no passphrase.
void MakeAuthority(const std::string& dir, const std::string& name, const std::string& commonName)
{
    Openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             dir + "/" + name + ".key", "-out", dir + "/" + name + ".pem", "-days", "2", "-subj",
             "/CN=" + commonName, "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
             "keyUsage=critical,keyCertSign,cRLSign"});
}

std::string MakeTempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vh-certs-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("TestCertificates: cannot make a temporary folder");
    return pattern;
}

// Never deleted, so the folder's path is still valid when the exit handler reads it.
TestCertificates* g_made = nullptr;

void RemoveFolder()
{
    if (g_made != nullptr)
    {
        std::error_code ignored;
        std::filesystem::remove_all(g_made->folder, ignored);
    }
}

TestCertificates Make()
{
    TestCertificates c;
    c.folder = MakeTempFolder();
    const std::string& d = c.folder;
    MakeAuthority(d, "ca", "Varnholt Test CA");
    MakeAuthority(d, "other-ca", "Varnholt Unrelated CA");
    {
        // The block closes the stream, which writes the extensions out before openssl reads the
        // file.
        std::ofstream ext(d + "/server.ext");
        ext << "subjectAltName=DNS:localhost\n"
               "basicConstraints=CA:FALSE\n"
               "keyUsage=critical,digitalSignature,keyEncipherment\n"
               "extendedKeyUsage=serverAuth\n";
    }
    Openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             d + "/server.key", "-out", d + "/server.csr", "-subj", "/CN=localhost"});
    Openssl({"x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.pem", "-CAkey", d + "/ca.key",
             "-CAcreateserial", "-out", d + "/server.pem", "-days", "2", "-extfile", d + "/server.ext"});
    c.caFile = d + "/ca.pem";
    c.otherCaFile = d + "/other-ca.pem";
    c.serverCertFile = d + "/server.pem";
    c.serverKeyFile = d + "/server.key";
    return c;
}
} // namespace

const TestCertificates& TestCertificates::Shared()
{
    static std::once_flag once;
    // If Make throws, the flag stays unset and the next call tries again.
    std::call_once(once,
                   []
                   {
                       g_made = new TestCertificates(Make());
                       std::atexit(RemoveFolder);
                   });
    return *g_made;
}

} // namespace vhtest
