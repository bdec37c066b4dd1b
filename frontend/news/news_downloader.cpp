/*
 * Downloads a news list and its icons into a cache folder, and copies them to the target folder
 * only after the list has parsed and every icon has arrived; a run that fails before that writes
 * no news there. StartRefresh resets the counters and the clock, then starts RefreshAll, which
 * awaits one DownloadFile at a time. Every exit of RefreshAll goes through Finish, so finished is
 * set on success and failure alike.
 */
#include "frontend/news/news_downloader.h"

#include <algorithm>

#include <fmt/format.h>

#include "frontend/news/news_list.h"
#include "frontend/news/news_panel.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/net/http_request.h"

namespace game {

using engine::FileSystem;

std::string NewsDownloader::CacheFolder() {
    return FileSystem::Combine(engine::Application::temporaryCachePath(), NewsPanel::kNewsFolderName);
}

std::string NewsDownloader::IconTemplateFor(const std::string& listUrl) {
    const std::size_t scheme = listUrl.find("://");
    const std::size_t slash = listUrl.rfind('/');
    // The last slash counts only when it lies beyond the two of the scheme. For an https address
    // without a path, the scheme is found at 5 and the last slash at 7, which is not above 5 + 2,
    // so the address is kept whole instead of losing its host.
    const std::string base =
        scheme != std::string::npos && slash != std::string::npos && slash > scheme + 2 ? listUrl.substr(0, slash) : listUrl;
    return base + "/" + kUrlToken + ".png";
}

// Leftovers must go because RefreshAll ends by copying whatever lies in this folder to the target.
// The folder is created first, so that it can be listed now and written to by the downloads.
void NewsDownloader::ClearCache() {
    const std::string folder = CacheFolder();
    if (const engine::Status made = FileSystem::CreateDirectory(folder); !made) {
        engine::Debug::LogWarning("NewsDownloader: " + made.error());
        return;
    }
    for (const std::string& file : FileSystem::ListFiles(folder)) (void)FileSystem::DeleteFile(file);
}

// Run one refresh at a time: a second would empty the cache folder and reset the counters under
// the first.
void NewsDownloader::StartRefresh(NewsDownloader& downloader, const std::string& targetFolder,
                                  const std::string& listFileName, const std::string& listUrl) {
    ClearCache();
    downloader.iconUrlTemplate = IconTemplateFor(listUrl);
    downloader.completedCount = 0;
    downloader.failedCount = 0;
    downloader.finished = false;
    // Set before the coroutine starts, since DownloadFile works out its remaining time from it.
    downloader.startedAt_ = engine::Time::realtimeSinceStartup();
    downloader.StartCoroutine(downloader.RefreshAll(targetFolder, listFileName, listUrl));
}

void NewsDownloader::Awake() {
    // Keeps the object, and with it a running download, alive across scene changes.
    engine::DontDestroyOnLoad(gameObject());
    current = this;
}

void NewsDownloader::OnDestroy() {
    // Cleared only if it still points here, so destroying an older downloader does not drop a
    // newer one.
    if (current.get() == this) current = nullptr;
}

// An empty reason means success and logs nothing.
void NewsDownloader::Finish(const std::string& why) {
    finished = true;
    if (!why.empty()) engine::Debug::LogWarning("NewsDownloader: " + why + "; the news kept from before stay");
}

// The outcome goes into the shared flag, which is reset first because RefreshAll passes the same
// one for every file. Success means the body was also written to the cache, not just received.
engine::Coroutine NewsDownloader::DownloadFile(std::string url, std::string fileName, bool count, std::size_t maxBytes,
                                               std::shared_ptr<bool> ok) {
    *ok = false;
    // What is left of the time for the whole refresh caps this request. With 3 s left and a longer
    // request limit it gets 3 s; 0.2 s or a negative rest is raised to 0.5 s.
    const double left = kTimeoutSeconds - (engine::Time::realtimeSinceStartup() - startedAt_);
    const std::unique_ptr<engine::HttpRequest> request = engine::HttpRequest::Get(
        url, {.timeoutSeconds = std::max(0.5, std::min(kRequestTimeoutSeconds, left)), .maxBytes = maxBytes});
    while (!request->isDone()) co_await engine::NextFrame{};
    if (request->error().empty()) {
        const engine::Status written = FileSystem::WriteAllBytes(FileSystem::Combine(CacheFolder(), fileName), request->body());
        if (written)
            *ok = true;
        else
            engine::Debug::LogWarning("NewsDownloader: " + written.error());
    } else {
        engine::Debug::LogWarning(fmt::format("NewsDownloader: {}: {}", url, request->error()));
    }
    // The list is fetched with count false, so the counters cover icons only and can be compared
    // with the number of items.
    if (count) {
        ++completedCount;
        if (!*ok) ++failedCount;
    }
}

engine::Coroutine NewsDownloader::RefreshAll(std::string targetFolder, std::string listFileName, std::string listUrl) {
    const auto ok = std::make_shared<bool>(false);
    co_await DownloadFile(listUrl, listFileName, false, kMaxListBytes, ok);
    const std::string cachedList = FileSystem::Combine(CacheFolder(), listFileName);
    if (!*ok || !FileSystem::FileExists(cachedList)) {
        Finish("the news list did not arrive");
        co_return;
    }
    const engine::Result<std::string> text = FileSystem::ReadAllText(cachedList);
    // A read error is turned into a list error, so the single check below covers both reading and
    // parsing.
    engine::Result<NewsList> list = text ? ParseNewsList(*text) : engine::Result<NewsList>(engine::Error{text.error()});
    if (!list) {
        Finish("the downloaded list is ignored (" + list.error() + ")");
        co_return;
    }
    for (const NewsItem& item : list->items) {
        // Leaving early keeps completedCount below the number of items, which the check after the
        // loop treats as a failure.
        if (engine::Time::realtimeSinceStartup() - startedAt_ > kTimeoutSeconds) break;
        std::string url = iconUrlTemplate;
        const std::string name = engine::HttpRequest::Escape(item.name);
        // The search resumes after the inserted name, so a name that itself contains the token is
        // not replaced again without end.
        for (std::size_t at = url.find(kUrlToken); at != std::string::npos; at = url.find(kUrlToken, at + name.size()))
            url.replace(at, std::string_view(kUrlToken).size(), name);
        // Saved under the same NewsIconFileName that ExternalLinkButton uses to find the icon.
        co_await DownloadFile(url, NewsIconFileName(item.name), true, kMaxIconBytes, ok);
    }
    if (completedCount != static_cast<int>(list->items.size()) || failedCount > 0) {
        // Icons never tried plus those that failed: with 10 items, 7 completed and 2 of them
        // failed, 10 - 7 + 2 = 5 are missing.
        Finish(fmt::format("{} of {} icons did not arrive", static_cast<int>(list->items.size()) - completedCount + failedCount,
                           list->items.size()));
        co_return;
    }
    if (const engine::Status made = FileSystem::CreateDirectory(targetFolder); !made) {
        Finish(made.error());
        co_return;
    }
    // Nothing is deleted from the target folder here, so icons of items no longer listed stay.
    for (const std::string& file : FileSystem::ListFiles(CacheFolder())) {
        const engine::Result<std::string> target = FileSystem::JoinInside(targetFolder, FileSystem::FileName(file));
        const engine::Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(file);
        if (!target || !bytes) continue;
        // The cached file goes only once its copy is written. A failed copy is logged and the loop
        // carries on with the next file.
        if (const engine::Status written = FileSystem::WriteAllBytes(*target, *bytes); written)
            (void)FileSystem::DeleteFile(file);
        else
            engine::Debug::LogWarning("NewsDownloader: " + written.error());
    }
    engine::Debug::Log(fmt::format("NewsDownloader: the news list and {} icons are kept for the next time", list->items.size()));
    Finish("");
}

}  // namespace game
