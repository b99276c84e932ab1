#pragma once

#include <string>

namespace vhtest
{

// A throw-away certificate authority and a server certificate it signed for the name
// "localhost" only (so an address of 127.0.0.1 fails the host-name check), made with the openssl command in a
// temporary folder the first time they are asked for, and deleted when the test process ends. A second,
// unrelated authority serves tests that need a CA which did not sign the server's certificate.
struct TestCertificates
{
    std::string folder;
    std::string caFile;         // PEM certificate of the authority that signed the server's
    std::string serverCertFile; // PEM server certificate
    std::string serverKeyFile;  // PEM private key of the server certificate
    std::string otherCaFile;    // PEM certificate of an authority that signed nothing here

    // Made once per process; throws std::runtime_error when openssl fails.
    static const TestCertificates& Shared();
};

} // namespace vhtest
