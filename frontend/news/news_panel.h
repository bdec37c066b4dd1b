// NewsPanel: the news scene between the menu's Quit and the exit. It shows the news list kept in
// the news folder by an earlier run (else the list built into the game's data), one row per item
// (an ExternalLinkButton with its icon), the header with the list's header put in for every
// kHeaderToken, a toggle that switches the news off for good, and Continue, which quits. Each
// build also starts a NewsDownloader on the list address of the player's preferences (none while
// it is empty), whose files take effect the next time.
//
// The news-off choice and the list address are player preferences (KeyValueStore):
//     NewsPanel::IsOptedOut();                       // kOptOutKey == 1
//     KeyValueStore::SetString(NewsPanel::kListUrlKey, "https://example.org/news.json");
#pragma once

#include <string>

#include "frontend/news/news_list.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace game {

class NewsPanel : public engine::Behaviour {
public:
    static constexpr const char* kNewsFolderName = "news";
    static constexpr const char* kListName = "news";
    static constexpr const char* kListSuffix = "json";
    static constexpr const char* kHeaderToken = "{header}";
    static constexpr const char* kStatusText = "";
    static constexpr const char* kOptOutKey = "news.off";
    static constexpr const char* kListUrlKey = "news.url";
    // The scene the game starts with: a news panel there never quits.
    static constexpr const char* kFirstSceneName = "boot";
    static constexpr const char* kAnalyticsCategory = "news";

    engine::Ref<engine::ui::Text> headerLabel;
    engine::Ref<engine::ui::Toggle> optOutToggle;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::Text> statusLabel;
    engine::Ref<engine::GameObject> rowsParent;
    engine::Ref<engine::ui::ScrollRect> scrollView;
    engine::Ref<engine::GameObject> loadingIndicator;
    engine::Ref<engine::GameObject> rowTemplate;
    std::string listFileName;
    NewsList list;

    template <class V>
    void Fields(V& v) {
        v("headerLabel", headerLabel);
        v("optOutToggle", optOutToggle);
        v("continueButton", continueButton);
        v("statusLabel", statusLabel);
        v("rowsParent", rowsParent);
        v("scrollView", scrollView);
        v("loadingIndicator", loadingIndicator);
        v("rowTemplate", rowTemplate);
    }

    // The persistent data folder joined with kNewsFolderName.
    static std::string NewsFolder();
    // Where the built-in list and icons are: the data folder joined with kNewsFolderName.
    static std::string BuiltInFolder();
    // "<list name>.<suffix>".
    static std::string ListFileName();
    static bool IsOptedOut();
    static void QuitUnlessFirstScene();
    // The list in the file; when it is missing or cannot be read (one warning), the built-in list.
    static NewsList LoadList(const std::string& path);
    // The label's text with every kHeaderToken replaced by header (never inside what was put in).
    static std::string ReplaceHeaderToken(const std::string& text, const std::string& header);

    void Build();
    void BuildRows(const NewsList& shown);
    // Opens the link in the browser (web addresses only), then the analytics event.
    void OpenLink(const std::string& url);
    void OpenListLink() { OpenLink(list.link); }
    // The news-off preference: 1 when off, 0 otherwise, written at once; switching off sends one
    // analytics event.
    void SetOptOut(bool off);
    void Continue();
    void ScrollToTop();

protected:
    void Awake() override { listFileName = ListFileName(); }
    void Start() override;
};

// Sends a news event through the analytics facade when its instance exists (the player's
// analytics setting applies there).
void SendNewsEvent(const std::string& action, const std::string& label);

}  // namespace game
