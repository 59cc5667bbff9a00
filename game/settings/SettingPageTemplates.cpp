// The five pages of the settings canvas: the user page, the special settings (weather city),
// "Need", "About" and "Sponsor".

#include <string>

#include "engine/core/Bind.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/settings/SettingArt.h"
#include "game/settings/SettingContent.h"
#include "game/settings/SettingLook.h"
#include "game/settings/SettingPaths.h"
#include "game/settings/SettingTexts.h"
#include "game/settings/Setting_CityWeather.h"
#include "game/settings/Setting_Sponsor.h"
#include "game/settings/Setting_Usetting.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Setting {

namespace {

using namespace SettingLook;
using GameManager::AppAudio;

// Step from one row to the next on the user page: the sound rows sit at 372, 456 and 540, the
// nickname row at 96 + 84 = 180.
constexpr float kRow = 84;

// Builds one sound row: a label, a slider and a percentage text. The slider is returned and the
// percentage text comes back through `value`, so the caller can put both into the page component.
// The text starts empty; Setting_Usetting::Start fills it with the stored volume.
engine::Slider& VolumeRow(engine::GameObject& page, Setting_Usetting& user, const char* label,
                          const char* name, AppAudio::Channel channel, float top,
                          engine::Ref<engine::Text>& value) {
    RowLabel(page, std::string(name) + "Label", label, kLeft, top, 160);
    // The standard slider paints its track in the style's handle colour and its knob in the
    // background colour.
    engine::ControlStyle look = ControlLook();
    look.handle = SettingArt::LilacPale;
    look.background = SettingArt::Violet;
    engine::Slider& slider = engine::DefaultControls::CreateSlider(page, name, {560, 36}, look);
    PlaceAt(slider.gameObject(), 220, top + 18);
    // The range is whole percent, the unit Set_Volume and the value label work in. It is set
    // before the listener is attached, so a change raised by the setup itself can't reach
    // Set_Volume and overwrite the stored volume.
    slider.SetMinValue(0);
    slider.SetMaxValue(100);
    slider.SetWholeNumbers(true);
    value = RowLabel(page, std::string(name) + "Value", "", 820, top, 140);
    // The handler holds a Ref and tests it on each call, so a slider event that comes after the
    // component is gone does nothing.
    slider.onValueChanged.AddListener([page = engine::Ref(&user), channel](float percent) {
        if (page) page->Set_Volume(channel, percent);
    });
    return slider;
}

// The component is added before the widgets because its fields are filled while they are built.
// Setting_Usetting::Start and Update then work through those fields, so a widget not stored here
// would never be given its value.
void BuildUserPage(engine::GameObject& page, engine::Resources& resources) {
    auto& user = page.AddComponent<Setting_Usetting>();
    const engine::Ref<Setting_Usetting> self(user);
    Heading(page, "账户", 24);
    RowLabel(page, "AccountLabel", "当前登录", kLeft, 96, 180);
    user.Text_Account = RowLabel(page, "Text_Account", "", 220, 96, 600);
    RowLabel(page, "NameLabel", "昵称", kLeft, 96 + kRow, 180);
    user.Text_Name = RowLabel(page, "Text_Name", "", 220, 96 + kRow, 420);
    PageButton(page, resources, "Button_Rename", "修改昵称", 660, 96 + kRow, {260, 80}, false)
        .onClick.AddListener(engine::Bind(self, &Setting_Usetting::Button_Click_Rename));

    Heading(page, "声音", 300);
    user.Slider_Music =
        VolumeRow(page, user, "音乐", "Slider_Music", AppAudio::Channel::Music, 372, user.Text_MusicValue);
    user.Slider_Effect = VolumeRow(page, user, "音效", "Slider_Effect", AppAudio::Channel::Effect, 372 + kRow,
                                   user.Text_EffectValue);
    user.Slider_Voice = VolumeRow(page, user, "语音", "Slider_Voice", AppAudio::Channel::Voice,
                                  372 + 2 * kRow, user.Text_VoiceValue);

    Heading(page, "显示", 640);
    engine::Toggle& fullScreen = engine::DefaultControls::CreateToggle(
        page, "Toggle_FullScreen", "全屏显示（F11 也可切换）", {560, 56}, ControlLook(32));
    PlaceAt(fullScreen.gameObject(), kLeft, 716);
    // The box in pale lilac, so it shows on the cream page.
    if (engine::GameObject* box = fullScreen.gameObject().FindDescendant("Background"))
        if (auto* image = box->GetComponent<engine::Image>()) image->SetColor(SettingArt::LilacPale);
    // Starts from the window's real state, set before the listener exists and without notifying,
    // so that building the page never switches the window. Setting_Usetting::Update keeps the two
    // in step afterwards.
    fullScreen.SetIsOnWithoutNotify(engine::Platform::FullScreen());
    fullScreen.onValueChanged.AddListener([self](bool on) {
        if (self) self->Set_FullScreen(on);
    });
    user.Toggle_FullScreen = fullScreen;

    PageButton(page, resources, "Button_LogOut", "退出登录", kLeft, 820, {360, 112})
        .onClick.AddListener(engine::Bind(self, &Setting_Usetting::Button_Click_LogOut));
}

// Builds a labelled drop-down list without options. Setting_Special fills both lists from the city
// table, because the city options depend on the chosen province.
engine::Dropdown& ListRow(engine::GameObject& page, const char* label, const char* name, float top) {
    RowLabel(page, std::string(name) + "Label", label, kLeft, top, 160);
    engine::Dropdown& list = engine::DefaultControls::CreateDropdown(page, name, {520, 72}, ControlLook(32));
    PlaceAt(list.gameObject(), 220, top);
    list.maxVisibleItems = 7;
    list.itemTextColor = SettingArt::Ink;
    list.itemHighlightColor = SettingArt::LilacPale;
    return list;
}

void BuildSpecialPage(engine::GameObject& page, engine::Resources& resources) {
    auto& special = page.AddComponent<Setting_Special>();
    const engine::Ref<Setting_Special> self(special);
    Heading(page, "天气的位置", 24);
    Paragraph(page, "Hint", "选择你所在的省份和城市，天气就按那里来查。", 96, 56);
    special.Dropdown_Province = ListRow(page, "省份", "Dropdown_Province", 172);
    special.Dropdown_City = ListRow(page, "城市", "Dropdown_City", 172 + 100);
    // Both handlers ignore the index they are given: Select_Province and Select_City read the
    // lists themselves. Setting_Special::Start also relies on this listener, since restoring a
    // stored province has to refill the city list.
    special.Dropdown_Province->onValueChanged.AddListener([self](int) {
        if (self) self->Select_Province();
    });
    special.Dropdown_City->onValueChanged.AddListener([self](int) {
        if (self) self->Select_City();
    });
    PageButton(page, resources, "Button_WeatherTest", "测试天气", kLeft, 400, {360, 112})
        .onClick.AddListener(engine::Bind(self, &Setting_Special::GetWeatherTest));
}

/// A page of one heading and running text, as tall as the text needs.
void BuildTextPage(engine::GameObject& page, const char* title, const std::string& text) {
    Heading(page, title, 24);
    engine::Text& body = Paragraph(page, "Text_Body", text, 104, 200, 28);
    // The text gets its preferred height plus 24 units, but at least 200. A preferred height of
    // 500 gives 524 and a page of 104 + 524 + 40 = 668; a height of 150 gives 200 and a page of
    // 344. The page must carry this size because the scroll content takes its height from it.
    const float height = std::max(200.0f, body.preferredHeight() + 24);
    engine::RectOf(body.gameObject()).SetSizeDelta({kPageWidth - 2 * kLeft, height});
    engine::RectOf(page).SetSizeDelta({0, 104 + height + 40});
}

// A notices asset that can't be loaded doesn't stop the page: the error is logged, `notices` stays
// empty and AboutText prints its line for a build without notices.
void BuildAboutPage(engine::GameObject& page, engine::Resources& resources) {
    std::string notices;
    try {
        notices = resources.Load<engine::TextAsset>(SettingPaths::ThirdPartyNotices)->text;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("No third-party notices: ") + error.what());
    }
    BuildTextPage(page, "关于", SettingTexts::AboutText(engine::Platform::Version(), notices));
}

// Builds one thank-you card with its save button below. `first` decides which of the two save
// methods the button calls, and so which file name the picture gets.
void SponsorCard(engine::GameObject& page, engine::Resources& resources, Setting_Sponsor& sponsor,
                 const char* name, std::string_view picture, float x, bool first) {
    // Cards and buttons within the 720 units the scroll view shows: nothing of them is cut off.
    engine::GameObject& card = TemplateKit::Placed(page, name, {.anchor = {0, 1}, .size = {330, 400}});
    PlaceAt(card, x, 186);
    engine::Image& image = TemplateKit::Fill(card, resources, picture, SettingArt::LilacPale);
    image.SetPreserveAspect(true);
    // The picture is no pointer target, so only the button below it reacts to clicks.
    image.SetRaycastTarget(false);
    // The 15-unit offset centres the 300-wide button under the 330-wide card. It ends at 604 + 96
    // = 700, inside the visible 720.
    engine::Button& save =
        PageButton(page, resources, std::string(name) + "_Save", "保存到相册", x + 15, 604, {300, 96}, false);
    // Both the component and the image are held as Refs and checked, because the save methods take
    // the image by reference and need it to exist.
    save.onClick.AddListener([self = engine::Ref(&sponsor), img = engine::Ref(&image), first] {
        if (!self || !img) return;
        if (first)
            self->Button_Save_W(*img);
        else
            self->Button_Save_A(*img);
    });
}

void BuildSponsorPage(engine::GameObject& page, engine::Resources& resources) {
    auto& sponsor = page.AddComponent<Setting_Sponsor>();
    Heading(page, "赞助", 24);
    Paragraph(page, "Text_Thanks",
              "谢谢你陪着 Velkie！这里没有付款码，只有两张她画给你的感谢卡片，可以保存到相册（图片文件夹里的 "
              "Gloamery）留作纪念。",
              96, 96);
    // The cards start 420 units apart and are 330 wide, which leaves a gap of 90 between them.
    SponsorCard(page, resources, sponsor, "Card_W", SettingArt::ThanksW, kLeft + 60, true);
    SponsorCard(page, resources, sponsor, "Card_A", SettingArt::ThanksA, kLeft + 480, false);
}

}  // namespace

// Ties each page path to a starting height and its builder. The fixed pages need room for their
// lowest control: the user page's log-out button ends at 820 + 112 = 932 of 960, the sponsor
// buttons at 700 of 716. When controls are moved or added, these numbers must follow. The 600 of
// the two text pages is only provisional, as BuildTextPage replaces it with the measured height.
void RegisterSettingPages(engine::Resources& resources) {
    RegisterPage(resources, SettingPaths::USetting, 960, BuildUserPage);
    RegisterPage(resources, SettingPaths::SpecialSetting, 560, BuildSpecialPage);
    RegisterPage(resources, SettingPaths::Need, 600, [](engine::GameObject& page, engine::Resources&) {
        BuildTextPage(page, "须知", SettingTexts::NeedText());
    });
    RegisterPage(resources, SettingPaths::About, 600, BuildAboutPage);
    RegisterPage(resources, SettingPaths::Sponsor, 716, BuildSponsorPage);
}

}  // namespace ScenesScripts::Setting
