// HttpRequest: one HTTP GET that runs on a worker thread of its own while the game goes on. The
// main thread polls isDone() (a coroutine waits frame by frame) and then reads the error text or
// the response body. A request always ends: by its answer, its error, or its time-out, and a
// body longer than the size limit ends it with an error instead of filling memory. Only http and
// https addresses are fetched (redirects too); any other scheme is an error at once.
//
//     auto request = engine::HttpRequest::Get("https://example.org/list.json", {.timeoutSeconds = 10});
//     co_await engine::WaitUntil{[&] { return request->isDone(); }};
//     if (request->error().empty()) Use(request->body());
//
// Dropping the request while it runs cancels it; the destructor waits for the worker to notice,
// which it does within a fraction of a second.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpOptions {
    // The whole request, connecting included, ends with an error after this many seconds.
    double timeoutSeconds = 10.0;
    // A body longer than this ends the request with an error.
    std::size_t maxBytes = 4u * 1024u * 1024u;
};

class HttpRequest {
public:
    // Starts the request; never null.
    static std::unique_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Once done: empty on success, otherwise what went wrong (an HTTP status of 400 or more is an
    // error too). Empty while running.
    const std::string& error() const;
    // Once done without error: the response body. Empty otherwise.
    const std::vector<std::uint8_t>& body() const;
    // The HTTP status once done (0 when no answer came).
    long status() const { return isDone() ? status_ : 0; }

    // True for an address whose scheme is http or https (any letter case).
    static bool IsWebAddress(const std::string& url);
    // The text with every byte outside the unreserved set (letters, digits, - . _ ~) written as
    // %XX, for putting a name into an address.
    static std::string Escape(const std::string& text);

private:
    HttpRequest(std::string url, HttpOptions options);
    void Run();

    std::string url_;
    HttpOptions options_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::string error_;
    std::vector<std::uint8_t> body_;
    long status_ = 0;
    std::thread worker_;
};

}  // namespace engine
