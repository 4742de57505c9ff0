/*
 * Fills a key and value table with the app's store and advertising ids, links and mail texts,
 * picking the Chinese or the international channel by the current language name.
 */
#include "config/CommonTemplate.h"

#include <memory>
#include <utility>

#include "config/GameSettings.h"

namespace {

void addValue(const char* key, std::string value) {
    auto record = std::make_unique<CommonTemplate>();
    record->Key = key;
    record->Value = std::move(value);
    ConfigDataTemplate<CommonTemplate>::add(std::move(record));
}

}  // namespace

void CommonTemplate::InitData() {
    // When beginLoad() answers false, nothing is added.
    if (!ConfigDataTemplate<CommonTemplate>::beginLoad()) return;
    bool chinese = ConfigLanguage::currentName() == "Chinese";
    const GameSettings::StoreChannel& channel =
        chinese ? GameSettings::kChineseChannel : GameSettings::kInternationalChannel;
    addValue("Google:THIS_APP_ID", GameSettings::kAppId);
    addValue("Google:THIS_APP_STORE_URL", channel.storeUrl);
    addValue("Google:THIS_APP_STORE_URL_LONG", channel.storeUrlLong);
    addValue("Google:GOOGLE_ADS_ID", GameSettings::kAdsId);
    addValue("Google:GOOGLE_ADS_ID_INTERSTITIAL", GameSettings::kAdsIdInterstitial);
    // Fields are parted by bars: feedback is address|subject, while the share text below leaves
    // the first field empty, as in |subject|body|.
    addValue("Google:EMAIL_FEEDBACK",
             std::string(GameSettings::kFeedbackAddress) + "|" + channel.feedbackSubject);
    addValue("Google:EMAIL_SHARE",
             std::string("|") + channel.shareSubject + "|" + channel.shareBody + "|");
}
