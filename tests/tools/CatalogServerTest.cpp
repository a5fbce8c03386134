/*
 * Checks a catalogue server from outside, as a separate process spoken to over loopback sockets.
 * Each test gets a fresh folder from the fixture, starts servers on it with different switches,
 * and judges the raw answers by status, headers and body. The slow-client test drives its own
 * sockets, because it needs requests that stay unfinished while another one is served. Start must
 * succeed before a server's port is used, so it is asserted first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "tests/support/CatalogServerProcess.h"

namespace zuno::test {
namespace {

const std::string kDownload = "/container/game/download/";

// A catalogue folder inside a parent that holds a file the server must never hand out.
class CatalogServerTest : public ::testing::Test {
protected:
    // dir is built from root.path, so root has to stay declared above dir. catalog is declared
    // last but is still set before this body writes it to disk.
    CatalogServerTest() : dir(root.path / "catalog") {
        root.Write("secret.txt", "SECRET-OUTSIDE");
        root.Write("catalog/catalog.json", catalog);
        root.Write("catalog/icon-a.png", "PNGBYTES-A");
        root.Write("catalog/.hidden", "SECRET-HIDDEN");
        root.Write("catalog/sub/inner.png", "SECRET-INNER");
        // The link has an ordinary name inside the folder but leads to the file outside it, so a
        // check of the name alone would let it through.
        std::filesystem::create_symlink(root.path / "secret.txt", dir / "link.png");
    }
    TempDir root;
    std::filesystem::path dir;
    const std::string catalog = R"([{"_id":"a1","thumbnail":"icon-a.png"}])";
};

TEST_F(CatalogServerTest, ServesTheCatalogueAndIconsWithTheirTypesAndCorsOnEveryAnswer) {
    CatalogServerProcess server;
    ASSERT_TRUE(server.Start({"--dir", dir.string()}));

    const std::string game = RawGet(server.port, "/game");
    EXPECT_EQ(StatusOf(game), 200);
    EXPECT_EQ(HeaderOf(game, "Content-Type"), "application/json");
    EXPECT_EQ(HeaderOf(game, "Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(BodyOf(game), catalog);

    const std::string icon = RawGet(server.port, kDownload + "icon-a.png");
    EXPECT_EQ(StatusOf(icon), 200);
    EXPECT_EQ(HeaderOf(icon, "Content-Type"), "image/png");
    EXPECT_EQ(HeaderOf(icon, "Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(BodyOf(icon), "PNGBYTES-A");

    // The error answers need the CORS header too: without it a browser hides the status from the
    // page and reports only a failed request.
    for (const std::string& target : {kDownload + "missing.png", std::string("/other")}) {
        const std::string answer = RawGet(server.port, target);
        EXPECT_EQ(StatusOf(answer), 404) << target;
        EXPECT_EQ(HeaderOf(answer, "Access-Control-Allow-Origin"), "*") << target;
    }
}

TEST_F(CatalogServerTest, RefusesEveryNameThatIsNotAPlainFileOfTheFolder) {
    CatalogServerProcess server;
    ASSERT_TRUE(server.Start({"--dir", dir.string()}));
    // The names cover parent steps, absolute paths, a subfolder, the bare prefix, a hidden file
    // and a link. "icon%2Da.png" would decode to the existing icon-a.png, and it must still give
    // 404.
    const std::vector<std::string> names = {
        "../secret.txt",         "..%2Fsecret.txt", "%2e%2e/secret.txt", "%2E%2E%2Fsecret.txt",
        "icon%2Da.png",          "/etc/passwd",     "//etc/passwd",      "sub/inner.png",
        "sub",                   "",                ".hidden",           "link.png",
        "..",                    "icon-a.png/..",   "..\\secret.txt",    "icon-a.png%00.txt",
    };
    for (const auto& name : names) {
        const std::string answer = RawGet(server.port, kDownload + name);
        EXPECT_EQ(StatusOf(answer), 404) << name;
        // Every file that must stay private contains SECRET, so one search of the whole answer,
        // headers included, finds a leak of any of them.
        EXPECT_EQ(answer.find("SECRET"), std::string::npos) << name;
    }
}

TEST_F(CatalogServerTest, FaultSwitchesFailCutCloseAndDelayAnswers) {
    {
        CatalogServerProcess server;
        ASSERT_TRUE(server.Start({"--dir", dir.string(), "--fail-game"}));
        EXPECT_EQ(StatusOf(RawGet(server.port, "/game")), 500);
        EXPECT_EQ(StatusOf(RawGet(server.port, kDownload + "icon-a.png")), 200);
    }
    {
        CatalogServerProcess server;
        ASSERT_TRUE(server.Start({"--dir", dir.string(), "--fail-icons"}));
        EXPECT_EQ(StatusOf(RawGet(server.port, "/game")), 200);
        const std::string icon = RawGet(server.port, kDownload + "icon-a.png");
        EXPECT_EQ(StatusOf(icon), 500);
        EXPECT_EQ(HeaderOf(icon, "Access-Control-Allow-Origin"), "*");
    }
    {
        CatalogServerProcess server;
        // The icon is 10 bytes long, PNGBYTES-A, so a cut after 4 leaves PNGB.
        ASSERT_TRUE(server.Start({"--dir", dir.string(), "--truncate", "4"}));
        const std::string icon = RawGet(server.port, kDownload + "icon-a.png");
        EXPECT_EQ(StatusOf(icon), 200);
        EXPECT_EQ(HeaderOf(icon, "Content-Length"), "10");   // the whole length is announced
        EXPECT_EQ(BodyOf(icon), "PNGB");                     // then the connection is cut
    }
    {
        CatalogServerProcess server;
        ASSERT_TRUE(server.Start({"--dir", dir.string(), "--close"}));
        // Not even a status line arrives, unlike the 500 answers above.
        EXPECT_EQ(RawGet(server.port, "/game"), "");
    }
    {
        CatalogServerProcess server;
        ASSERT_TRUE(server.Start({"--dir", dir.string(), "--delay", "300"}));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(StatusOf(RawGet(server.port, "/game")), 200);
        // Only a lower bound is checked, so a busy machine cannot fail this by being slower.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    }
}

// A client that sends the start of a request and then one more header byte at a time.
struct SlowClient {
    explicit SlowClient(int port) {
        sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        // The blank line that ends the headers is never sent, so the request stays incomplete
        // however many bytes follow.
        const std::string start = "GET /game HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        // The send is tried only after a successful connect; if either fails, the client counts as
        // closed from the start.
        open = ::connect(sock, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
               ::send(sock, start.data(), start.size(), MSG_NOSIGNAL) > 0;
    }
    ~SlowClient() { ::close(sock); }
    // Sends one more byte; false once the server has closed the connection.
    bool Trickle() {
        if (!open) return false;
        char c;
        // recv gives 0 once the server has closed; with nothing to read it gives -1 at once, which
        // does not count as closed. A reset connection shows up as a failed send, and MSG_NOSIGNAL
        // keeps that from killing the test with SIGPIPE.
        if (::recv(sock, &c, 1, MSG_DONTWAIT) == 0 || ::send(sock, "x", 1, MSG_NOSIGNAL) < 0) open = false;
        return open;
    }
    int sock = -1;
    bool open = false;
};

TEST_F(CatalogServerTest, SlowClientsAreCutAtTheirDeadlineAndCannotStarveTheOthers) {
    CatalogServerProcess server;
    ASSERT_TRUE(server.Start({"--dir", dir.string(), "--deadline", "2000"}));
    // Far more slow clients than the server has workers: a slow one must hold none.
    std::vector<std::unique_ptr<SlowClient>> slow;
    // Each client owns its socket and closes it when destroyed. Holding them by pointer lets the
    // vector grow without copying a client, which would close a socket still in use.
    for (int i = 0; i < 500; ++i) slow.push_back(std::make_unique<SlowClient>(server.port));
    // An ordinary request, answered while the slow clients keep trickling (a byte every 50 ms).
    const int quick = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(server.port));
    ASSERT_EQ(::connect(quick, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Connection: close makes the end of the connection mark the end of the answer, which the read
    // loop below relies on.
    const std::string get = "GET /game HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ASSERT_GT(::send(quick, get.data(), get.size(), MSG_NOSIGNAL), 0);
    std::string answer;
    int openWhenAnswered = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (bool done = false; !done && std::chrono::steady_clock::now() < until;) {
        pollfd p{quick, POLLIN, 0};
        // The wait of up to 50 ms also sets the pace of the trickling; it ends early when part of
        // the answer arrives.
        if (::poll(&p, 1, 50) > 0) {
            char buffer[4096];
            const ssize_t n = ::recv(quick, buffer, sizeof buffer, 0);
            if (n <= 0) done = true;
            else answer.append(buffer, static_cast<std::size_t>(n));
        }
        // Counted afresh on each pass, so the value left after the loop belongs to the pass in
        // which the answer ended.
        openWhenAnswered = 0;
        for (auto& c : slow) openWhenAnswered += c->Trickle() ? 1 : 0;
    }
    ::close(quick);
    EXPECT_EQ(StatusOf(answer), 200);
    EXPECT_EQ(BodyOf(answer), catalog);
    // All 500 must still be open: a smaller count would mean that some had reached the 2 s
    // deadline, or been dropped, before the ordinary request was done.
    EXPECT_EQ(openWhenAnswered, 500) << "the answer waited for slow clients to be cut";
    // However they trickle, the slow ones are cut once their time is up.
    int stillOpen = 0;
    // The clients keep sending throughout, so a time limit that restarted with each byte would
    // never cut them. The 10 s here leaves ample room beyond the 2 s deadline.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < end;) {
        stillOpen = 0;
        for (auto& c : slow) stillOpen += c->Trickle() ? 1 : 0;
        if (stillOpen == 0) break;
        // poll ignores a negative descriptor, so this is simply a 50 ms pause between rounds.
        pollfd none{-1, 0, 0};
        ::poll(&none, 1, 50);
    }
    EXPECT_EQ(stillOpen, 0);
}

TEST_F(CatalogServerTest, StopsCleanlyOnInterruptAndTerminateAndRejectsABadCommandLine) {
    // Each signal ends its server, so each needs a process of its own.
    for (int signal : {SIGINT, SIGTERM}) {
        CatalogServerProcess server;
        ASSERT_TRUE(server.Start({"--dir", dir.string()}));
        EXPECT_EQ(server.Stop(signal), 0) << signal;
    }
    CatalogServerProcess server;
    EXPECT_EQ(server.RunToExit({"--port", "0"}), 2);                       // no --dir
    // The folder is valid here and in the next line, so the refusal can only come from the bad
    // port or the unknown switch.
    EXPECT_EQ(server.RunToExit({"--dir", dir.string(), "--port", "x"}), 2);
    EXPECT_EQ(server.RunToExit({"--dir", dir.string(), "--bogus"}), 2);
}

}  // namespace
}  // namespace zuno::test
