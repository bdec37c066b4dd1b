/*
 * An accept thread waits for connections and gives each one its own thread, which reads a request,
 * looks its path up in the routes and sends the answer. The routes and the request log are shared
 * with the test's thread and guarded by one mutex; the stop flag is atomic. Waiting for input is
 * cut into 50 ms polls, so that the loops notice the flag and the destructor can join the threads.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testing_support {

HttpServer::HttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Port 0 lets the kernel choose, and getsockname reads the choice back. On failure listener_
    // returns to -1 with no thread started, which is what ok() and the destructor look at.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer() {
    stop_ = true;
    // The accept thread must end first: it appends to clients_, which the next loop walks without
    // a lock.
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : clients_) t.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Route(const std::string& path, Response response) {
    const std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

std::vector<std::string> HttpServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void HttpServer::Serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        clients_.emplace_back([this, client] { Answer(client); });
    }
}

namespace {

bool SendAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        // send may take only part of the data, and MSG_NOSIGNAL turns a closed peer into an error
        // return instead of a SIGPIPE.
        const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

void HttpServer::Answer(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // In "GET /news.json HTTP/1.1" the spaces are at 3 and 14, so the path is the 10 characters
    // from 4. Without two spaces the path is empty.
    const std::size_t start = request.find(' ');
    const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    Response response{404, "not found"};
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(path);
        // Copied, so the lock is not held while the answer is sent.
        if (const auto it = routes_.find(path); it != routes_.end()) response = it->second;
    }
    if (response.endless) {
        // There is no Content-Length and the brace stays open, so the client keeps waiting. The
        // route's status and body are not used here.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{";
        bool open = SendAll(client, head.data(), head.size());
        while (open && !stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            open = SendAll(client, " ", 1);
        }
    } else {
        const std::string head = "HTTP/1.1 " + std::to_string(response.status) + " X\r\nContent-Length: " +
                                 std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (SendAll(client, head.data(), head.size())) SendAll(client, response.body.data(), response.body.size());
    }
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
}

}  // namespace testing_support
