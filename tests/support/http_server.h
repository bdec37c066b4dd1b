// A small HTTP server on 127.0.0.1 for tests: it listens on a free port, answers GET requests
// from a table of routes on a thread of its own, and stops (closing every connection) when it is
// destroyed. A route may answer with any status, or trickle bytes for ever and never finish.
//
//     testing_support::HttpServer server;
//     server.Route("/news.json", {200, R"({"items": []})"});
//     const std::string url = server.Url("/news.json");
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        // Sends headers and then a byte now and then, never ending the answer.
        bool endless = false;
    };

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool ok() const { return listener_ >= 0; }
    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    // Unrouted paths answer 404.
    void Route(const std::string& path, Response response);
    // The paths asked for so far, in order.
    std::vector<std::string> requests() const;

private:
    void Serve();
    void Answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> clients_;
    std::thread thread_;
};

}  // namespace testing_support
