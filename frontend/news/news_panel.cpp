/*
 * Builds the news scene from a list on disk while a background download fetches one for a later
 * run. Start either takes the quit path, when the player has opted out, or calls Build, which
 * starts the download, loads the kept or built-in list, wires the buttons and the toggle, and adds
 * the rows. The opt-out and the list address live in KeyValueStore, so they outlast the panel.
 * References to widgets are checked before use, and an unset one is skipped.
 */
#include "frontend/news/news_panel.h"

#include <fmt/format.h>

#include "foundation/analytics_events.h"
#include "foundation/key_value_store.h"
#include "frontend/menus/quit_buttons.h"
#include "frontend/news/external_link_button.h"
#include "frontend/news/news_downloader.h"
#include "platform/core/debug.h"
#include "platform/core/instantiate.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/servers/browser.h"

namespace game {

using engine::FileSystem;

void SendNewsEvent(const std::string& action, const std::string& label) {
    if (AnalyticsEvents::instance) AnalyticsEvents::LogEvent(NewsPanel::kAnalyticsCategory, action, label, 0);
}

std::string NewsPanel::NewsFolder() {
    return FileSystem::Combine(engine::Application::persistentDataPath(), kNewsFolderName);
}

std::string NewsPanel::BuiltInFolder() { return FileSystem::Combine(engine::Application::dataPath(), kNewsFolderName); }

std::string NewsPanel::ListFileName() { return fmt::format("{}.{}", kListName, kListSuffix); }

bool NewsPanel::IsOptedOut() { return KeyValueStore::GetInt(kOptOutKey, 0) == 1; }

// Continue and the opt-out check in Start both end here; in the first scene the call just returns
// and the game goes on.
void NewsPanel::QuitUnlessFirstScene() {
    if (engine::SceneManager::GetActiveScene().name() == kFirstSceneName) return;
    QuitButtons::QuitNow();
}

NewsList NewsPanel::LoadList(const std::string& path) {
    if (FileSystem::FileExists(path)) {
        const engine::Result<std::string> text = FileSystem::ReadAllText(path);
        // A failed read is wrapped as a failed parse result, so one check covers both and the
        // warning carries whichever error came up.
        engine::Result<NewsList> kept = text ? ParseNewsList(*text) : engine::Result<NewsList>(engine::Error{text.error()});
        if (kept) return std::move(*kept);
        engine::Debug::LogWarning(fmt::format("NewsPanel: {} is ignored ({}); the built-in news show", path, kept.error()));
    }
    const std::string builtIn = FileSystem::Combine(BuiltInFolder(), ListFileName());
    const engine::Result<std::string> text = FileSystem::ReadAllText(builtIn);
    engine::Result<NewsList> list = text ? ParseNewsList(*text) : engine::Result<NewsList>(engine::Error{text.error()});
    if (list) return std::move(*list);
    engine::Debug::LogError(fmt::format("NewsPanel: the built-in news list cannot be read ({})", list.error()));
    // With no readable list at all the panel still gets built, with an empty header and no rows.
    return {};
}

std::string NewsPanel::ReplaceHeaderToken(const std::string& text, const std::string& header) {
    const std::string_view token = kHeaderToken;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, from)) {
        out.append(text, from, at - from);
        out += header;
        // Continues behind the token in the source text. With "{header}!" and the header "Hi", the
        // token is found at 0, "Hi" is added, from becomes 8, and the append after the loop copies
        // "!".
        from = at + token.size();
    }
    out.append(text, from);
    return out;
}

void NewsPanel::Start() {
    // Checked before Build, so an opted-out player causes no folder, download or rows.
    if (IsOptedOut()) {
        QuitUnlessFirstScene();
        return;
    }
    Build();
}

void NewsPanel::Build() {
    const std::string folder = NewsFolder();
    if (const engine::Status made = FileSystem::CreateDirectory(folder); !made)
        engine::Debug::LogWarning("NewsPanel: " + made.error());
    const std::string url = KeyValueStore::GetString(kListUrlKey, "");
    if (!url.empty()) {
        // One downloader at a time: a finished one makes way for a fresh one, a running one goes on.
        if (NewsDownloader* old = NewsDownloader::current.get(); old && old->finished) {
            engine::Destroy(old->gameObject());
            // Cleared here so that the check below finds no downloader and makes a new one in this
            // same call.
            NewsDownloader::current = nullptr;
        }
        if (!NewsDownloader::current) {
            engine::GameObject& holder = engine::GameObject::Create(NewsDownloader::kObjectName);
            NewsDownloader::StartRefresh(holder.AddComponent<NewsDownloader>(), folder, listFileName, url);
        }
    }
    // The refresh downloads into the cache folder first, so this reads the list kept earlier, or
    // the built-in one, without waiting for the network.
    list = LoadList(FileSystem::Combine(folder, listFileName));
    if (engine::ui::Text* header = headerLabel.get()) {
        // The label's own text is the template and gets overwritten, and each call adds its
        // listeners anew, so Build suits one call per panel, as Start makes it.
        header->text = ReplaceHeaderToken(header->text, list.header);
        if (auto* link = header->gameObject().GetComponent<engine::ui::Button>())
            link->onClick.AddListener([this] { OpenListLink(); });
    }
    if (engine::ui::Button* c = continueButton.get()) c->onClick.AddListener([this] { Continue(); });
    if (engine::ui::Toggle* t = optOutToggle.get()) t->onValueChanged.AddListener([this](bool on) { SetOptOut(on); });
    BuildRows(list);
    if (engine::ui::Button* c = continueButton.get()) c->gameObject().SetActive(true);
    if (engine::ui::Text* s = statusLabel.get()) s->text = kStatusText;
    if (engine::GameObject* loading = loadingIndicator.get()) loading->SetActive(false);
}

void NewsPanel::BuildRows(const NewsList& shown) {
    engine::GameObject* parent = rowsParent.get();
    const std::string folder = NewsFolder();
    for (std::size_t i = 0; i < shown.items.size(); ++i) {
        engine::GameObject* row = nullptr;
        if (engine::GameObject* t = rowTemplate.get()) {
            row = &engine::Instantiate(*t, parent ? &parent->transform() : nullptr);
            // Switched on explicitly, so the template itself can stay inactive in the scene.
            row->SetActive(true);
        } else {
            // Without a template the row is a new object named by its index, "0" for the first,
            // and given a link component so that Setup below still has something to fill.
            row = &engine::GameObject::Create(std::to_string(i));
            row->AddComponent<ExternalLinkButton>();
            if (parent) row->transform().SetParent(&parent->transform(), false);
        }
        if (auto* link = row->GetComponent<ExternalLinkButton>()) link->Setup(shown.items[i].name, shown.items[i].url, folder);
    }
}

void NewsPanel::OpenLink(const std::string& url) {
    engine::Browser::OpenURL(url);
    SendNewsEvent("link", url);
}

void NewsPanel::SetOptOut(bool off) {
    KeyValueStore::SetInt(kOptOutKey, off ? 1 : 0);
    // Saved at once, so the choice does not depend on a later save before the game quits; a failed
    // save only warns.
    if (const engine::Status saved = KeyValueStore::Save(KeyValueStore::kDefaultStoreName); !saved)
        engine::Debug::LogWarning("NewsPanel: the news choice is not kept: " + saved.error());
    if (off) SendNewsEvent("switch off", "");
}

void NewsPanel::Continue() {
    // The event goes first, because the next call may end the game.
    SendNewsEvent("continue", "");
    QuitUnlessFirstScene();
}

void NewsPanel::ScrollToTop() {
    // 1 is the top of the normalised range and 0 the bottom.
    if (engine::ui::ScrollRect* s = scrollView.get()) s->SetVerticalNormalizedPosition(1.0f);
}

}  // namespace game
