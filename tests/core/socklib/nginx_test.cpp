// The transfer against a real web server. Needs the programs nginx and openssl.

#ifndef _WIN32

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "core/socklib/file_transfer.h"
#include "tests/core/socklib/transfer_helpers.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace vendrel::socklib {
namespace {

using namespace std::chrono_literals;

constexpr char kSendFailed[] = "1: HTTP send request failed";
constexpr char kBundleVariable[] = "SSL_CERT_FILE";

/// One process in the foreground that keeps all its files in its own folder.
constexpr char kConfiguration[] = R"(
daemon off;
master_process off;
pid nginx.pid;
events {}
http {
  access_log off;
  client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp; uwsgi_temp_path temp; scgi_temp_path temp;
  server {
    include ports.conf;
    ssl_certificate server.crt;
    ssl_certificate_key server.key;
    root .;
    gzip on; gzip_types *;
    location = /scheme { return 200 $scheme; }
    location = /to-http { return 302 http://127.0.0.1:$plain/scheme; }
    location = /to-https { return 301 https://127.0.0.1:$secure/scheme; }
    location = /form { proxy_pass http://127.0.0.1:$arg_port; proxy_read_timeout 30s; }
  }
}
)";

class Nginx : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* bundle = std::getenv(kBundleVariable)) users_bundle_ = bundle;
    ASSERT_TRUE(MakeCertificate("server"));
    SaveBytes(folder_.Path("a file"), content_);
    SaveBytes(folder_.Path("nginx.conf"), kConfiguration);
    while (secure_port_ == plain_port_) secure_port_ = std::to_string(LoopbackServer::UnusedPort());
    SaveBytes(folder_.Path("ports.conf"), "listen 127.0.0.1:" + plain_port_ + "; listen 127.0.0.1:" + secure_port_ +
                                              " ssl; set $plain " + plain_port_ + "; set $secure " + secure_port_ +
                                              ";");
    Start();
    ASSERT_TRUE(WaitUntilReady()) << "nginx did not start\n" << LoadBytes(folder_.Path("error.log"));
  }

  void TearDown() override {
    if (process_ > 0) {
      kill(process_, SIGKILL);
      waitpid(process_, nullptr, 0);
    }
    users_bundle_ ? setenv(kBundleVariable, users_bundle_->c_str(), 1) : unsetenv(kBundleVariable);
  }

  /// A self-signed certificate for 127.0.0.1, with its key.
  bool MakeCertificate(const std::string& name) const {
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=test "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        folder_.Path(name + ".key") + "' -out '" + folder_.Path(name + ".crt") + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }

  void Trust(const std::string& name) const { setenv(kBundleVariable, folder_.Path(name + ".crt").c_str(), 1); }
  std::string Http(const std::string& target) const { return "http://127.0.0.1:" + plain_port_ + target; }
  std::string Https(const std::string& target) const { return "https://127.0.0.1:" + secure_port_ + target; }

  std::string DownloadError(const std::string& url) {
    return ErrorOf([&] { transfer_.download_memory(url); });
  }

  const TempFolder folder_;
  const std::string content_ = SampleBytes(500'000);
  const std::string plain_port_ = std::to_string(LoopbackServer::UnusedPort());
  std::string secure_port_ = plain_port_;
  file_transfer transfer_;

 private:
  void Start() {
    const std::string prefix = folder_.Path("");
    process_ = fork();
    if (process_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // Not even a crashed test leaves the server behind.
    for (const char* program : {"nginx", "/usr/sbin/nginx"}) {
      execlp(program, program, "-p", prefix.c_str(), "-c", "nginx.conf", "-e", "error.log", nullptr);
    }
    _exit(EXIT_FAILURE);
  }

  bool WaitUntilReady() const {
    // nginx writes this file once it listens.
    for (auto waited = 0ms; waited < 20s; waited += 10ms) {
      if (std::filesystem::exists(folder_.Path("nginx.pid"))) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  pid_t process_ = -1;
  std::optional<std::string> users_bundle_;
};

TEST_F(Nginx, ServesFilesOverHttpAndHttps) {
  Trust("server");
  for (const std::string& root : {Http(""), Https("")}) {
    SCOPED_TRACE(root);
    EXPECT_TRUE(transfer_.download_memory(root + "/a file") == content_);
    EXPECT_EQ(DownloadError(root + "/missing"), "1: Unexpected status code from HTTP server");

    // The start differs from the server's, so it survives only if the file is really resumed.
    const std::string marked = "mark" + content_.substr(4);
    SaveBytes(folder_.Path("partial"), marked.substr(0, 70'000));
    transfer_.download_resume(root + "/a file", folder_.Path("partial"), true);
    EXPECT_TRUE(LoadBytes(folder_.Path("partial")) == marked);
  }
}

TEST_F(Nginx, RelaysFormsCutOffBodiesAndStalls) {
  const LoopbackServer backend([](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
    if (request.body == "do=cut") return {"HTTP/1.1 200 OK\r\nContent-Length: 900000\r\n\r\n" + SampleBytes(100'000)};
    if (request.body == "do=stall") return {.keep_open = true};
    return LoopbackServer::Ok(request.Header("Content-Type") + ' ' + request.body);
  });
  const std::string url = Http("/form?port=" + std::to_string(backend.port()));
  transfer_.set_timeout(1);
  EXPECT_EQ(transfer_.post_memory(url, "a=1"), "application/x-www-form-urlencoded a=1");
  EXPECT_EQ(ErrorOf([&] { transfer_.post_memory(url, "do=cut"); }), "1: HTTP download failed");
  EXPECT_EQ(ErrorOf([&] { transfer_.post_memory(url, "do=stall"); }), kSendFailed);
}

TEST_F(Nginx, RedirectsBetweenHttpAndHttpsBothWays) {
  Trust("server");
  EXPECT_EQ(transfer_.download_memory(Http("/to-https")), "https");
  EXPECT_EQ(transfer_.download_memory(Https("/to-http")), "http");
}

TEST_F(Nginx, IsRefusedUnlessItsCertificateIsTrustedAndNamesIt) {
  EXPECT_EQ(DownloadError(Https("/scheme")), kSendFailed);
  EXPECT_EQ(DownloadError(Http("/to-https")), kSendFailed);

  ASSERT_TRUE(MakeCertificate("other"));
  Trust("other");
  EXPECT_EQ(DownloadError(Https("/scheme")), kSendFailed);

  Trust("server");
  EXPECT_EQ(DownloadError("https://localhost:" + secure_port_ + "/scheme"), kSendFailed);
  EXPECT_EQ(DownloadError(Https("/scheme")), "no error");
}

}  // namespace
}  // namespace vendrel::socklib

#endif  // _WIN32
