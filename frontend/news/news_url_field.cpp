/*
 * Checks and stores the news address typed in the settings. Show loads the stored address into the
 * field, Apply and OnDisable pass the typed text through Accepted, and Store writes the result.
 * They share shown_, the last address loaded or stored, by which OnDisable tells an unfinished
 * edit from text already dealt with.
 */
#include "frontend/news/news_url_field.h"

#include <algorithm>

#include "foundation/key_value_store.h"
#include "frontend/news/news_panel.h"
#include "platform/core/debug.h"
#include "platform/net/http_request.h"

namespace game {
namespace {

// Takes an unsigned char because a plain char may be signed: bytes of 0x80 and above, as in UTF-8
// letters, would then be negative and count as blank.
bool Blank(unsigned char c) { return c <= 0x20 || c == 0x7f; }

}  // namespace

std::optional<std::string> NewsUrlField::Accepted(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), [](char c) { return Blank(static_cast<unsigned char>(c)); });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](char c) { return Blank(static_cast<unsigned char>(c)); }).base();
    // For blanks alone, first is at the end and last at the beginning. The result is an empty
    // string, not nullopt, and Store takes that as a request to remove the address.
    if (first >= last) return std::string();
    std::string url(first, last);
    if (std::any_of(url.begin(), url.end(), [](char c) { return Blank(static_cast<unsigned char>(c)); })) return std::nullopt;
    if (!engine::HttpRequest::IsWebAddress(url)) return std::nullopt;
    // After the scheme: "//" and a host before the path, query or fragment begins.
    const std::size_t colon = url.find(':');
    if (url.compare(colon + 1, 2, "//") != 0) return std::nullopt;
    const std::size_t host = colon + 3;
    if (host >= url.size() || url.find_first_of("/?#", host) == host) return std::nullopt;
    return url;
}

void NewsUrlField::Awake() {
    if (!field) field = gameObject().GetComponent<engine::ui::InputField>();
    if (!field) engine::Debug::LogWarning("NewsUrlField on '" + gameObject().name() + "': no input field; the news address cannot be edited");
}

void NewsUrlField::Show() {
    if (engine::GameObject* h = hint.get()) h->SetActive(false);
    shown_ = KeyValueStore::GetString(NewsPanel::kListUrlKey, "");
    if (engine::ui::InputField* f = field.get()) f->SetTextWithoutNotify(shown_);
}

void NewsUrlField::Apply(const std::string& text) {
    const std::optional<std::string> url = Accepted(text);
    if (engine::GameObject* h = hint.get()) h->SetActive(!url);
    if (url) Store(*url);
}

void NewsUrlField::Store(const std::string& url) {
    if (url.empty()) KeyValueStore::DeleteKey(NewsPanel::kListUrlKey);
    else KeyValueStore::SetString(NewsPanel::kListUrlKey, url);
    if (const engine::Status saved = KeyValueStore::Save(KeyValueStore::kDefaultStoreName); !saved)
        engine::Debug::LogWarning("NewsUrlField: the news address is not kept: " + saved.error());
    // Field and shown_ now agree, so OnDisable does not store the same address again.
    shown_ = url;
    if (engine::ui::InputField* f = field.get()) f->SetTextWithoutNotify(url);
}

void NewsUrlField::OnDisable() {
    // Only the player's own edit is stored, never the address shown when the screen opened over
    // one set since. The hierarchy is being switched off: the hint is left alone.
    const engine::ui::InputField* f = field.get();
    if (!f || f->text() == shown_) return;
    if (const std::optional<std::string> url = Accepted(f->text())) Store(*url);
}

}  // namespace game
