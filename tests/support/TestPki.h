/*
 * Generates keys and certificates in memory and writes them as PEM files into a temporary folder
 * owned by the TestPki object. Its constructor does all the work in order: the authority comes
 * first, because the server certificate takes its issuer name and signature from it. The
 * authorities' private keys are not written, so nothing more can be signed by them once
 * construction ends.
 */
#pragma once

// Test certificates made with OpenSSL for the length of a test: an authority, a server
// certificate for 127.0.0.1 signed by it, and an unrelated authority.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "tests/support/TempDir.h"

namespace testing_support {

namespace pki_detail {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

inline void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || X509_add_ext(cert, extension, -1) != 1)
        throw std::runtime_error("certificate extension");
    // X509_add_ext stored a copy, so this one still has to be freed here.
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by the issuer (itself when none).
inline Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                            bool isAuthority) {
    Cert cert(X509_new());
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // Serials must differ within one issuer: "Test CA" gives 1 to itself and 2 to the server. The
    // other authority may use 1 again under its own name.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), isAuthority ? 1 : 2);
    // Starting an hour in the past makes the certificate valid at once, even if a clock is
    // slightly off.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the certificate signs itself and copies its own subject as issuer name, so
    // the subject has to be set before this.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (isAuthority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
    }
    // Signing comes last because the signature covers every field set above.
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0)
        throw std::runtime_error("signing");
    return cert;
}

// Writes the certificate if there is one, otherwise the key, without a passphrase. The file is
// closed before a failure is raised, so the handle doesn't leak.
inline void WritePem(const std::filesystem::path& path, X509* cert, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    const bool written = cert ? PEM_write_X509(file, cert) == 1
                              : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    if (!written) throw std::runtime_error("PEM of " + path.string());
}

}  // namespace pki_detail

/// A test authority, a server certificate for 127.0.0.1 it signed, and an unrelated authority.
struct TestPki {
    TestPki() {
        using namespace pki_detail;
        Key authorityKey(EVP_EC_gen("P-256"));
        Key serverKey(EVP_EC_gen("P-256"));
        Key otherKey(EVP_EC_gen("P-256"));
        Cert authority = MakeCertificate(authorityKey.get(), "Test CA", nullptr, nullptr, true);
        Cert server =
            MakeCertificate(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(), false);
        Cert other = MakeCertificate(otherKey.get(), "Other CA", nullptr, nullptr, true);
        WritePem(caFile(), authority.get(), nullptr);
        WritePem(otherCaFile(), other.get(), nullptr);
        WritePem(certFile(), server.get(), nullptr);
        WritePem(keyFile(), nullptr, serverKey.get());
    }
    std::filesystem::path caFile() const { return folder / "ca.pem"; }
    std::filesystem::path otherCaFile() const { return folder / "other-ca.pem"; }
    std::filesystem::path certFile() const { return folder / "server.pem"; }
    std::filesystem::path keyFile() const { return folder / "server-key.pem"; }

    // Ready before the constructor body writes into it. The files vanish with this object, so they
    // have to be loaded while it lives.
    TempDir folder;
};

}  // namespace testing_support
