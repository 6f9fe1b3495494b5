#include "engine/services/WebRequest.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/WebRequestSystem.h"
#include "tests/engine/services/LoopbackServer.h"
#include "tests/engine/services/RunFrames.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/engine/services/TestPictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

namespace vb {
namespace {

// A world whose frames complete web requests.
struct WebWorld {
  World world;
  WebRequestSystem web;
  WebWorld() { world.AddSystem(web); }
  ~WebWorld() { world.RemoveSystem(web); }
};

bool AllDone(const std::vector<std::shared_ptr<WebRequest>>& requests) {
  return std::all_of(requests.begin(), requests.end(), [](const auto& request) { return request->isDone(); });
}

TEST(WebRequestTest, AnswersFromTheLoopbackServerRunSideBySide) {
  test::LoopbackServer server;
  ASSERT_TRUE(server.isListening());
  server.Serve("/hello", {.body = "Hello, loopback"});
  server.Serve("/empty", {.body = ""});
  server.Serve("/broken", {.status = 500, .body = "oops"});
  server.Serve("/slow", {.body = "late", .delaySeconds = 30});
  server.Serve("/big", {.body = std::string(5000, 'b')});
  server.Serve("/endless", {.streamBytes = (16u << 20) + (1u << 20)});
  server.Serve("/moved", {.status = 302, .location = "/hello"});

  struct Row {
    const char* path;
    WebRequestOptions options;
    long status;
    const char* error; ///< a part of the error text; empty: success
    const char* body;  ///< expected body, or null when not checked
  };
  const Row rows[] = {
      {"/hello", {}, 200, "", "Hello, loopback"},
      {"/empty", {}, 200, "", ""},
      {"/moved", {}, 200, "", "Hello, loopback"},
      {"/missing", {}, 404, "HTTP status 404", "not found"},
      {"/broken", {}, 500, "HTTP status 500", "oops"},
      {"/slow", {.timeoutSeconds = 0.3}, 0, "timed out", nullptr},
      {"/big", {.maxBytes = 1000}, 200, "larger than the limit of 1000 bytes", nullptr},
      {"/endless", {}, 200, "larger than the limit of 16777216 bytes", nullptr},
  };

  WebWorld w;
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Row& row : rows) requests.push_back(WebRequest::Get(server.Url(row.path), row.options));
  ASSERT_TRUE(test::RunFramesUntil(w.world, [&] { return AllDone(requests); }));

  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const WebRequest& request = *requests[i];
    SCOPED_TRACE(row.path);
    EXPECT_EQ(request.responseCode(), row.status);
    if (*row.error) {
      EXPECT_NE(request.error().find(row.error), std::string::npos) << request.error();
    } else {
      EXPECT_EQ(request.error(), "");
    }
    if (row.body) {
      EXPECT_EQ(request.text(), row.body);
    }
  }
}

TEST(WebRequestTest, CompletesOnTheMainThreadDuringAFrame) {
  test::LoopbackServer server;
  server.Serve("/hello", {.body = "hi"});
  WebWorld w;
  std::shared_ptr<WebRequest> request = WebRequest::Get(server.Url("/hello"));
  std::thread::id callbackThread;
  int calls = 0;
  request->OnDone([&](WebRequest& done) {
    callbackThread = std::this_thread::get_id();
    ++calls;
    EXPECT_EQ(done.text(), "hi");
  });
  // However fast the worker is, nothing completes outside a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(request->isDone());

  ASSERT_TRUE(test::RunFramesUntil(w.world, [&] { return request->isDone(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());

  int lateCalls = 0;
  request->OnDone([&](WebRequest&) { ++lateCalls; });
  EXPECT_EQ(lateCalls, 1) << "a callback given after completion runs at once";
}

// Fetches an address in a sequence and keeps what arrived.
class Fetcher : public Component {
public:
  std::string address;
  std::string received;
  bool finished = false;

protected:
  void Start() override { StartSequence(Fetch()); }

private:
  Sequence Fetch() {
    std::shared_ptr<WebRequest> request = WebRequest::Get(address);
    co_await request->Wait();
    received = std::string(request->text());
    finished = true;
  }
};

TEST(WebRequestTest, ASequenceResumesWhenItsRequestCompletes) {
  test::LoopbackServer server;
  server.Serve("/ads.json", {.body = R"({"serverAds":[]})", .contentType = "application/json"});
  WebWorld w;
  Fetcher* fetcher = nullptr;
  {
    BuildBatch batch;
    fetcher = &Entity::Create("fetcher").AddComponent<Fetcher>();
    fetcher->address = server.Url("/ads.json");
  }
  ASSERT_TRUE(test::RunFramesUntil(w.world, [&] { return fetcher->finished; }));
  EXPECT_EQ(fetcher->received, R"({"serverAds":[]})");
}

TEST(WebRequestTest, ReadsFilesByPlainPathAndFileAddress) {
  test::TempFolder folder;
  const std::string path = folder.File("language file #1.json");
  ASSERT_TRUE(test::WriteFile(path, std::string(R"({"items":[]})")));
  // A FIFO nobody writes would block the reader for good.
  const std::string fifo = folder.File("settings pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  struct Row {
    std::string address;
    const char* error;
  };
  const Row rows[] = {
      {path, ""},
      {"file://" + folder.path() + "/language%20file%20%231.json", ""},
      {folder.File("absent.json"), "open"},
      {fifo, "not a regular file"},
      {"file://" + folder.path() + "/settings%20pipe", "not a regular file"},
      {"file://" + folder.path(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
  };
  WebWorld w;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    std::shared_ptr<WebRequest> request = WebRequest::Get(row.address);
    ASSERT_TRUE(test::RunFramesUntil(w.world, [&] { return request->isDone(); }));
    if (*row.error) {
      EXPECT_NE(request->error().find(row.error), std::string::npos) << request->error();
    } else {
      EXPECT_EQ(request->error(), "");
      EXPECT_EQ(request->text(), R"({"items":[]})");
    }
  }
}

TEST(WebRequestTest, RefusesOtherProtocolsAlsoThroughRedirects) {
  test::LoopbackServer server;
  test::TempFolder folder;
  const std::string secret = folder.File("secret.txt");
  ASSERT_TRUE(test::WriteFile(secret, std::string("local only")));
  server.Serve("/to-file", {.status = 302, .location = "file://" + secret});
  const std::string port = server.Url("").substr(std::string("http://127.0.0.1").size());

  const std::string addresses[] = {
      server.Url("/to-file"),
      "ftp://127.0.0.1" + port + "/file",
      "gopher://127.0.0.1" + port + "/file",
      "dict://127.0.0.1" + port + "/file",
      "telnet://127.0.0.1" + port,
  };
  WebWorld w;
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    std::shared_ptr<WebRequest> request = WebRequest::Get(address, {.timeoutSeconds = 5});
    ASSERT_TRUE(test::RunFramesUntil(w.world, [&] { return request->isDone(); }));
    EXPECT_NE(request->error().find("not supported or disabled"), std::string::npos) << request->error();
    EXPECT_EQ(request->text().find("local only"), std::string_view::npos);
  }
}

TEST(WebRequestTest, PicturesArriveDecodedFromTheServerAndFromFiles) {
  test::LoopbackServer server;
  test::TempFolder folder;
  server.Serve("/banner.png", {.body =
                                   [] {
                                     const std::vector<uint8_t> png = test::MakePng(4, 6, test::RedOverBlue(6));
                                     return std::string(png.begin(), png.end());
                                   }(),
                               .contentType = "image/png"});
  server.Serve("/banner.gif", {.body = "GIF89a not really", .contentType = "image/gif"});
  ASSERT_TRUE(test::WriteFile(folder.File("full.jpg"), test::MakeJpeg(16, 8, test::RedOverBlue(8))));

  struct Row {
    std::string address;
    int width, height; ///< 0: the request fails
  };
  const Row rows[] = {
      {server.Url("/banner.png"), 4, 6},
      {"file://" + folder.File("full.jpg"), 16, 8},
      {server.Url("/banner.gif"), 0, 0},
      {server.Url("/missing.png"), 0, 0},
  };
  WebWorld w;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    std::shared_ptr<WebRequest> request = WebRequest::GetPicture(row.address);
    ASSERT_TRUE(test::RunFramesUntil(w.world, [&] { return request->isDone(); }));
    if (row.width == 0) {
      EXPECT_NE(request->error(), "");
      EXPECT_EQ(request->texture(), nullptr);
      continue;
    }
    ASSERT_EQ(request->error(), "");
    ASSERT_NE(request->texture(), nullptr);
    EXPECT_EQ(request->texture()->width, row.width);
    EXPECT_EQ(request->texture()->height, row.height);
    EXPECT_FALSE(request->bytes().empty()) << "the file's bytes stay available for caching";
  }
}

TEST(WebRequestTest, AbortAndShutdownEndRequestsWithoutTheirCallbacks) {
  test::LoopbackServer server;
  server.Serve("/slow", {.body = "late", .delaySeconds = 30});
  std::shared_ptr<WebRequest> aborted;
  std::shared_ptr<WebRequest> abandoned;
  int calls = 0;
  {
    WebWorld w;
    aborted = WebRequest::Get(server.Url("/slow"));
    abandoned = WebRequest::Get(server.Url("/slow"));
    aborted->OnDone([&](WebRequest&) { ++calls; });
    abandoned->OnDone([&](WebRequest&) { ++calls; });
    w.world.RunFrame(0.02);
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "aborted");
    for (int frame = 0; frame < 5; ++frame) w.world.RunFrame(0.02);
    EXPECT_FALSE(abandoned->isDone());
  }
  EXPECT_TRUE(abandoned->isDone());
  EXPECT_EQ(abandoned->error(), "web requests stopped");
  EXPECT_EQ(calls, 0);
}

TEST(WebRequestTest, InLockstepARequestCompletesInTheNextFrameHoweverSlow) {
  test::LoopbackServer server;
  ASSERT_TRUE(server.isListening());
  server.Serve("/late", {.body = "late", .delaySeconds = 0.3});
  server.Serve("/stuck", {.body = "never", .delaySeconds = 30});
  WebWorld w;
  w.web.SetLockstep(true);
  const auto late = WebRequest::Get(server.Url("/late"));
  const auto stuck = WebRequest::Get(server.Url("/stuck"), {.timeoutSeconds = 0.2});
  EXPECT_FALSE(late->isDone());
  w.world.RunFrame(0.02);
  ASSERT_TRUE(late->isDone());
  EXPECT_EQ(late->error(), "");
  EXPECT_EQ(late->text(), "late");
  ASSERT_TRUE(stuck->isDone()) << "a time-out ends the wait";
  EXPECT_NE(stuck->error().find("timed out"), std::string::npos);
}

TEST(WebRequestTest, WithoutASystemARequestFailsAtOnce) {
  LogCapture capture;
  std::shared_ptr<WebRequest> request = WebRequest::Get("http://127.0.0.1:9/never");
  EXPECT_TRUE(request->isDone());
  EXPECT_NE(request->error(), "");
  EXPECT_TRUE(capture.Contains("no web request system is running"));
}

} // namespace
} // namespace vb
