// The stackorama-scores program itself: its command line, plain HTTP only on loopback, HTTPS
// with a configured certificate and key, and a clean stop on SIGTERM.
#include "tests/support/child_process.h"
#include "tests/support/redis_server.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using testing_support::ChildProcess;

// Runs the real scores program as a child process beside a Redis of its own, and judges it by exit
// status, HTTP replies and captured output. The fixture starts Redis before each test; a test then
// either runs the program to its end or starts it as a service and waits for its port. Output goes
// to a file in the temporary folder, which is read back whole, or as an empty string if it cannot
// be opened. The final log checks come after the service has stopped, when it can write no more.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A self-signed certificate for 127.0.0.1 and its key, as PEM files in `folder`.
bool writeSelfSignedCertificate(const std::filesystem::path& cert, const std::filesystem::path& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    bool ok = pkey && x509;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        // Both times are offsets in seconds from now, so the certificate is valid at once and for
        // 24 hours.
        X509_gmtime_adj(X509_getm_notBefore(x509), 0);
        X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
        X509_set_pubkey(x509, pkey);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the certificate is signed with its own key:
        // that makes it self-signed.
        X509_set_issuer_name(x509, name);
        // X509_sign returns the signature's size, or 0 on failure, hence the comparison. It comes
        // after the fields are set because the signature covers them.
        ok = X509_sign(x509, pkey, EVP_sha256()) > 0;
    }
    // Neither file is created unless the certificate was built and signed.
    FILE* certFile = ok ? std::fopen(cert.c_str(), "w") : nullptr;
    FILE* keyFile = ok ? std::fopen(key.c_str(), "w") : nullptr;
    ok =
        certFile && keyFile && PEM_write_X509(certFile, x509) && PEM_write_PrivateKey(keyFile, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    // One open may succeed and the other fail, so each handle is checked by itself; fclose does
    // not accept null.
    if (certFile) std::fclose(certFile);
    if (keyFile) std::fclose(keyFile);
    // Both free calls accept null, so this path also serves a failed allocation. The certificate
    // holds its own reference to the key, so the key is still released here.
    X509_free(x509);
    EVP_PKEY_free(pkey);
    return ok;
}

// Gives each test a fresh folder and Redis, and two ways to run the program: runToEnd for command
// lines that make it exit, startService for one that keeps serving.
class ScoresProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(redis_.start()) << redis_.log(); }

    // Runs the program until it ends by itself; its exit status and output.
    std::pair<int, std::string> runToEnd(std::vector<std::string> args) {
        args.insert(args.begin(), STACKORAMA_SCORES_PROGRAM);
        const auto out = folder_.path() / "run.out";
        // Removing the last run's output keeps an earlier case's message from satisfying the next
        // one, as one test calls this many times.
        std::filesystem::remove(out);
        ChildProcess program;
        EXPECT_TRUE(program.start(args, out.string()));
        const int status = program.wait();
        return {status, readAll(out)};
    }

    // True only if the process started and its port came up. The caller's options follow the fixed
    // --listen and --redis ones.
    bool startService(std::vector<std::string> args, int port) {
        args.insert(args.begin(), {STACKORAMA_SCORES_PROGRAM, "--listen", "127.0.0.1:" + std::to_string(port), "--redis",
                                   "127.0.0.1:" + std::to_string(redis_.port())});
        return service_.start(args, (folder_.path() / "service.out").string()) && service_.waitForPort(port);
    }

    // The order of these members matters: redis_ is built from folder_'s path, and destruction
    // runs backwards, so the service goes first, then Redis, then the folder.
    testing_support::TempFolder folder_;
    testing_support::RedisServer redis_{folder_.path()};
    ChildProcess service_;
};

TEST_F(ScoresProgramTest, BadCommandLinesAndUnsafeSettingsEndWithAClearLine) {
    const std::string cert = (folder_.path() / "cert.pem").string(), key = (folder_.path() / "key.pem").string();
    ASSERT_TRUE(writeSelfSignedCertificate(cert, key));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Rows expect 1 for listen addresses and TLS settings that are refused, 2 for the other bad
    // arguments and 0 for --help. Port 70000 is over the 65535 limit, and the row that passes the
    // key file as the certificate names a readable PEM file that holds no certificate.
    const Case cases[] = {
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--listen"}, 2, "--listen needs a value"},
        {{"--listen", "127.0.0.1"}, 2, "HOST:PORT"},
        {{"--listen", "127.0.0.1:70000"}, 2, "HOST:PORT"},
        {{"--threads", "0"}, 2, "--threads"},
        {{"--player-limit", "-3"}, 2, "--player-limit"},
        {{"--sentinel", "127.0.0.1:26379,127.0.0.1"}, 2, "--sentinel wants HOST:PORT"},
        {{"--sentinel", "127.0.0.1:26379"}, 2, "both --sentinel and --sentinel-master"},
        {{"--sentinel-master", "scores"}, 2, "both --sentinel and --sentinel-master"},
        {{"--redis", "127.0.0.1:6379", "--sentinel", "127.0.0.1:26379", "--sentinel-master", "scores"}, 2, "--redis or --sentinel"},
        {{"--listen", "0.0.0.0:0"}, 1, "plain HTTP is served on loopback only"},
        {{"--listen", "[::]:0"}, 1, "plain HTTP is served on loopback only"},
        {{"--tls-cert", cert}, 1, "both --tls-cert and --tls-key"},
        {{"--tls-cert", key, "--tls-key", key, "--listen", "127.0.0.1:0"}, 1, "cannot use the certificate"},
        {{"--cors-origin", "play.example.com"}, 2, "--cors-origin wants an origin"},
        {{"--cors-origin", "https://play.example.com/"}, 2, "--cors-origin wants an origin"},
        {{"--request-deadline", "0"}, 2, "--request-deadline"},
        {{"--address-connections", "0"}, 2, "--address-connections"},
        {{"--read-limit", "x"}, 2, "--read-limit"},
        {{"--help"}, 0, "--redis HOST:PORT"},
    };
    // runToEnd waits for the program to exit, so a row must never describe a setting with which it
    // would start serving.
    for (const Case& c : cases) {
        const auto [status, output] = runToEnd(c.args);
        EXPECT_EQ(status, c.status) << c.args[0] << ": " << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.args[0] << ": " << output;
    }
}

TEST_F(ScoresProgramTest, ServesHttpsWithTheConfiguredCertificateAndStopsOnSigterm) {
    const std::string cert = (folder_.path() / "cert.pem").string(), key = (folder_.path() / "key.pem").string();
    ASSERT_TRUE(writeSelfSignedCertificate(cert, key));
    const int port = testing_support::freeLoopbackPort();
    ASSERT_TRUE(startService({"--tls-cert", cert, "--tls-key", key}, port)) << readAll(folder_.path() / "service.out");

    httplib::SSLClient tls("127.0.0.1", port);
    // No trusted authority vouches for a self-signed certificate, so verification would end the
    // handshake before any request.
    tls.enable_server_certificate_verification(false);
    auto health = tls.Get("/v1/health");
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->status, 200);
    // Registering goes through to Redis, and its reply holds the token that is looked for in the
    // log below.
    auto registered = tls.Post("/v1/players", R"({"name":"Ann"})", "application/json");
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 201);

    // The same port does not answer plain HTTP.
    httplib::Client plain("127.0.0.1", port);
    // A TLS server may just wait when it is sent plain text, so the read is bounded to two
    // seconds.
    plain.set_read_timeout(std::chrono::seconds(2));
    auto refused = plain.Get("/v1/health");
    // A dropped connection and an error status both count as a refusal; only a successful plain
    // reply fails.
    EXPECT_TRUE(!refused || refused->status >= 400);

    EXPECT_EQ(service_.stop(SIGTERM), 0);
    const std::string log = readAll(folder_.path() / "service.out");
    EXPECT_NE(log.find("listening on https://127.0.0.1:" + std::to_string(port)), std::string::npos) << log;
    // The token was handed to the client, never written to the log.
    EXPECT_EQ(log.find(nlohmann::json::parse(registered->body)["token"].get<std::string>()), std::string::npos);
}

TEST_F(ScoresProgramTest, ARedisOutageIsOneLineWhenItGoesAndOneWhenItIsBack) {
    const int port = testing_support::freeLoopbackPort();
    ASSERT_TRUE(startService({}, port)) << readAll(folder_.path() / "service.out");
    httplib::Client client("127.0.0.1", port);
    ASSERT_EQ(client.Post("/v1/players", R"({"name":"Ann"})", "application/json")->status, 201);
    // Counts how often the words occur in the log as it stands now; the file is read afresh on
    // each call.
    auto count = [&](const std::string& words) {
        const std::string log = readAll(folder_.path() / "service.out");
        size_t found = 0;
        for (size_t at = log.find(words); at != std::string::npos; at = log.find(words, at + 1)) ++found;
        return found;
    };

    redis_.stop();
    // Requests of every kind while Redis is away, some of which never reach it (a bad body,
    // an unknown path): none may claim Redis is back.
    for (int round = 0; round < 20; ++round) {
        // Health and registration need Redis and give 503, while the bad body and the unknown path
        // keep their own 400 and 404.
        EXPECT_EQ(client.Get("/v1/health")->status, 503);
        EXPECT_EQ(client.Post("/v1/players", R"({"name":"Bo"})", "application/json")->status, 503);
        EXPECT_EQ(client.Post("/v1/players", "not json", "application/json")->status, 400);
        EXPECT_EQ(client.Get("/v1/nothing")->status, 404);
        // The pauses stretch the twenty rounds over at least 400 ms of outage.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Forty requests have failed with 503 by now, yet the outage is logged once, not once per
    // request.
    EXPECT_EQ(count("redis is unreachable"), 1u) << readAll(folder_.path() / "service.out");
    EXPECT_EQ(count("redis is reachable again"), 0u) << readAll(folder_.path() / "service.out");

    ASSERT_TRUE(redis_.restart()) << redis_.log();
    int status = 0;
    // Polls up to 100 times with 50 ms between tries, so the service has about five seconds to
    // find Redis again.
    for (int i = 0; i < 100 && status != 200; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        status = client.Get("/v1/health")->status;
    }
    ASSERT_EQ(status, 200);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(client.Get("/v1/boards/day/top")->status, 200);
    // The probe that saw it back may write its line just after the first answer.
    for (int i = 0; i < 100 && count("redis is reachable again") == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Stopping first fixes the log, so the two counts below cover the service's whole life and
    // would show a late duplicate line.
    EXPECT_EQ(service_.stop(SIGTERM), 0);
    EXPECT_EQ(count("redis is unreachable"), 1u) << readAll(folder_.path() / "service.out");
    EXPECT_EQ(count("redis is reachable again"), 1u) << readAll(folder_.path() / "service.out");
}

}  // namespace
