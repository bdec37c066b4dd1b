// NewsDownloader: fetches the current news list and its icons over HTTP in the background while
// the news scene shows what an earlier run kept. It lives on a scene object of its own that
// survives scene loads; one downloader works at a time however often the news panel is built.
//
// A refresh clears the cache folder, downloads the list, then each item's icon in turn (the icon
// address is the template with every kUrlToken replaced by the escaped item name), counting every
// download that ends, and -- only when the list and every icon arrived, within kTimeoutSeconds in
// all -- moves the files from the cache folder into the news folder, replacing files of the same
// name. Anything less moves nothing, so the news folder always holds one whole list. File names
// come from SafeNewsName only, so nothing is written outside the two folders.
//
//     NewsDownloader::StartRefresh(downloader, NewsPanel::NewsFolder(), "news.json", url);
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class NewsDownloader : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "News downloader";
    static constexpr const char* kUrlToken = "{name}";
    // The longest one request may take, and the whole refresh.
    static constexpr double kRequestTimeoutSeconds = 10.0;
    static constexpr double kTimeoutSeconds = 60.0;
    // The longest list and icon accepted.
    static constexpr std::size_t kMaxListBytes = 1u << 20;
    static constexpr std::size_t kMaxIconBytes = 2u << 20;

    // The downloader at work (null when none is).
    static inline engine::EngineStatic<engine::Ref<NewsDownloader>> current;

    std::string iconUrlTemplate;
    int completedCount = 0;
    // Downloads that ended with an error.
    int failedCount = 0;
    // Set when the refresh has ended, whichever way.
    bool finished = false;

    // The temporary cache folder joined with the news folder name.
    static std::string CacheFolder();
    // The icon template of a list address: the address's folder + "/" + kUrlToken + ".png".
    static std::string IconTemplateFor(const std::string& listUrl);
    // Clears the cache folder and starts the refresh of the list at listUrl into targetFolder.
    static void StartRefresh(NewsDownloader& downloader, const std::string& targetFolder,
                             const std::string& listFileName, const std::string& listUrl);
    // Creates the cache folder when missing and deletes every file in it.
    static void ClearCache();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine RefreshAll(std::string targetFolder, std::string listFileName, std::string listUrl);
    // Downloads url into the cache folder under fileName; true when it was written. Counted in
    // completedCount when count is set, whatever the outcome.
    engine::Coroutine DownloadFile(std::string url, std::string fileName, bool count, std::size_t maxBytes,
                                   std::shared_ptr<bool> ok);
    void Finish(const std::string& why);

    double startedAt_ = 0.0;
};

}  // namespace game
