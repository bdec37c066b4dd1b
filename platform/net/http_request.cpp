/*
 * Runs one blocking curl transfer on a thread owned by the request and publishes its outcome
 * through an atomic flag. The worker alone writes error_, body_ and status_ until it sets done_
 * with release order; the accessors read them only after seeing that flag with acquire order, so
 * no lock is needed. In the other direction cancel_ tells the worker to stop, which curl's
 * progress callback picks up.
 */
#include "platform/net/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace engine {
namespace {

// What the curl callbacks share. It lives on Run's stack, which suffices because curl_easy_perform
// returns only after the last callback.
struct Transfer {
    std::vector<std::uint8_t>* body;
    std::size_t maxBytes;
    const std::atomic<bool>* cancel;
    bool tooLong = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // A chunk is taken whole or not at all, and a body of exactly maxBytes passes: with a limit of
    // 100 and 90 bytes held, 10 more fit and 11 end the transfer.
    if (t.body->size() + n > t.maxBytes) {
        t.tooLong = true;
        return 0;  // curl ends the transfer with a write error
    }
    t.body->insert(t.body->end(), data, data + n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<Transfer*>(user);
    // A non-zero result makes curl abort. Relaxed order is enough because the flag guards no other
    // data.
    return t.cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
    // The constructor is private, so make_unique cannot be used.
    std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(url), options));
    if (!IsWebAddress(request->url_)) {
        request->error_ = fmt::format("'{}' is not an http or https address", request->url_);
        request->done_.store(true, std::memory_order_release);
        return request;
    }
    // The raw pointer stays valid: the object does not move with its unique_ptr, and the
    // destructor joins the thread before the members go.
    request->worker_ = std::thread([r = request.get()] { r->Run(); });
    return request;
}

HttpRequest::HttpRequest(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {}

HttpRequest::~HttpRequest() {
    cancel_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

const std::string& HttpRequest::error() const {
    // Returned by reference while the worker may still be writing error_, so it must be static.
    static const std::string none;
    return isDone() ? error_ : none;
}

const std::vector<std::uint8_t>& HttpRequest::body() const {
    static const std::vector<std::uint8_t> none;
    return isDone() && error_.empty() ? body_ : none;
}

bool HttpRequest::IsWebAddress(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Without a colon the loop takes the whole text as scheme and the sizes are equal, so a bare
    // "http" is refused.
    return url.size() > scheme.size() && (scheme == "http" || scheme == "https");
}

std::string HttpRequest::Escape(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out.push_back(ch);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

void HttpRequest::Run() {
    std::string error;
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "the HTTP client cannot start";
    } else {
        Transfer transfer{&body_, options_.maxBytes, &cancel_};
        char message[CURL_ERROR_SIZE] = {};
        // At least 1 ms, since curl reads a time-out of 0 as no limit.
        const auto timeoutMs = static_cast<long>(std::max(1.0, options_.timeoutSeconds * 1000.0));
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        // curl calls the progress function only with this switched off; otherwise cancelling would
        // have no effect.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
        // Tested before the curl code, which would report only a general write error for this
        // case.
        if (transfer.tooLong)
            error = fmt::format("the answer is longer than {} bytes", options_.maxBytes);
        else if (code != CURLE_OK)
            error = message[0] ? std::string(message) : std::string(curl_easy_strerror(code));
        else if (status_ >= 400)
            error = fmt::format("HTTP status {}", status_);
        curl_easy_cleanup(curl);
    }
    // Drops a partial body or the page sent with an error status.
    if (!error.empty()) {
        error_ = std::move(error);
        body_.clear();
    }
    // Must stay the last write: from here on the main thread may read the results.
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
