/*
 * Supplies the long texts of the settings pages as strings with bold tags: a fixed one on data,
 * settings and network use, and one put together from the version and the library notices.
 */
#include "game/settings/SettingTexts.h"

#include <sstream>

namespace ScenesScripts::Setting::SettingTexts {

std::string NeedText() {
    return "<b>数据文件夹</b>\n"
           "进度、设置和日志都放在你自己的数据文件夹里（默认是 ~/.local/share/velkie，"
           "也可以用 --data-dir 或 VELKIE_DATA_DIR 换到别处）：gameData.json 是存档，"
           "Config/GameCommonConfig.ini 是这里的各项设置（音量、全屏、天气的城市、登录状态），"
           "log 文件夹里是每天的运行日志。每次保存都先写好新文件再替换旧文件，"
           "中途断电也不会留下半个存档。\n\n"
           "<b>设置文件</b>\n"
           "各项服务的地址和凭据写在设置文件里（默认是 ~/.config/velkie/settings.ini，"
           "或用 --config 指定），程序里没有写死任何密钥，日志里也从不记下它们。\n\n"
           "<b>网络服务</b>\n"
           "登录账户时，存档会同步到游戏服务；天气来自天气网关，只发送你选的城市的地区代码；"
           "聊天会把你说的话发给聊天服务。所有连接都使用 HTTPS 并校验证书。\n\n"
           "<b>离线也能玩</b>\n"
           "选择本地游玩时不需要网络：存档只留在这台电脑上，剧情、小游戏和宠物都照常可用，"
           "需要网络的功能会直接告诉你连不上。";
}

std::string AboutText(std::string_view version, std::string_view notices) {
    std::ostringstream text;
    text << "<b>Velkie</b>　版本 " << version << "\n\n"
         << "<b>制作</b>\n"
         << "Velkie 小组：程序、画面和音乐都由我们自己完成。画面由构建时的绘图工具生成，"
         << "音效与音乐由自带的合成器写成。\n\n"
         << "<b>使用的开源软件及其许可证</b>\n";
    std::istringstream lines{std::string(notices)};
    std::string line;
    // Counts the lines printed, not the lines read, so notices made up of comments and blank lines
    // still get the line saying there are none. For "# list", a blank line and "zlib", one bullet
    // is printed and the count is 1.
    int listed = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() == '#') continue;
        text << "· " << line << "\n";
        ++listed;
    }
    if (listed == 0) text << "（这个构建没有附带第三方声明文件。）\n";
    text << "\n完整的版权与许可证文本随程序一起安装在 ThirdPartyLicences.txt 中。";
    return text.str();
}

}  // namespace ScenesScripts::Setting::SettingTexts
