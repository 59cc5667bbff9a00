#pragma once

namespace GameManager {

/// What the play-instructions popup tells a new player, in rich text.
inline constexpr const char* kPlayInstructions =
    "欢迎来到薇尔琪的小屋！\n"
    "\n"
    "<b><color=#9A7CD6>大厅</color></b>　薇尔琪就住在这里。大厅上方显示你的昵称、好感度和金币；"
    "拖动画面去房间各处看看，宠物、设置和各种玩法都从这里出发。\n"
    "\n"
    "<b><color=#9A7CD6>剧情故事</color></b>　在剧情列表里挑一话故事，点击屏幕推进对话；"
    "遇到选项时做出你的选择，故事会因此走向不同的分支。\n"
    "\n"
    "<b><color=#9A7CD6>好感度</color></b>　第一次看完一话故事，薇尔琪对你的好感度就会提升。"
    "好感度越高，能解锁的故事越多；有些故事要先看完别的故事才会开放。\n"
    "\n"
    "<b><color=#9A7CD6>聊天</color></b>　输入你想对她说的话，薇尔琪会在对话气泡里回答你。"
    "聊天需要联网。\n"
    "\n"
    "<b><color=#9A7CD6>小游戏</color></b>　水果消消乐、音乐节奏、跳跃跑酷和画线保护小狗，"
    "四个小游戏随时都能玩，看看你能拿到多少分。\n"
    "\n"
    "<b><color=#9A7CD6>专注时钟</color></b>　设定学习时间开始倒计时，薇尔琪会陪你一起专注；"
    "还可以搜索喜欢的歌，一边听音乐一边学习。\n"
    "\n"
    "进度保存在这台设备上；登录账号后，进度还会同步到云端。";

}  // namespace GameManager
