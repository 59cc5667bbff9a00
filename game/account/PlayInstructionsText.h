#pragma once

namespace GameManager {

/// What the play-instructions popup tells a player, in rich text: the controls and the menus as
/// this version has them. The headings are in the violet for text (readable on the card's paper).
inline constexpr const char* kPlayInstructions =
    "欢迎来到薇尔琪的小屋！这是她写给你的一份小小的说明。\n"
    "\n"
    "<b><color=#7452B8>大厅</color></b>　薇尔琪就住在这里。上方是你的昵称、金币和好感度；"
    "第一次来的时候，她会先问问你的名字。点左下角和右下角的箭头按钮，"
    "可以在房间的几个角落之间走走看看。\n"
    "\n"
    "<b><color=#7452B8>剧情故事</color></b>　点右侧的「剧情」，挑一话故事，再按「开始」。"
    "点击屏幕、按空格键或回车键推进对话；遇到选项时，选一句你想说的话。"
    "右上角的按钮可以继续、快进、跳过、回顾读过的对话，或者退出回到大厅。\n"
    "\n"
    "<b><color=#7452B8>好感度</color></b>　第一次看完一话故事，薇尔琪对你的好感度就会提升。"
    "好感度越高，能解锁的故事越多；有些故事要先看完别的故事才会开放。\n"
    "\n"
    "<b><color=#7452B8>小游戏</color></b>　点「游戏」打开小游戏菜单，里面有专注时钟、消消乐、"
    "画线护狗、音乐游戏和跳一跳。跳一跳和画线护狗已经可以玩了，玩法写在开始前的面板上；"
    "其余几个还在制作中，现在点开会看到“暂未开放”的提示，请等等后续的更新哦。\n"
    "\n"
    "<b><color=#7452B8>聊天、宠物和设置</color></b>　这几项也还在准备中，点开同样会看到"
    "“暂未开放”的提示；点「宠物」时，薇尔琪会先带你去宠物角看一看。\n"
    "\n"
    "<b><color=#7452B8>键盘和鼠标</color></b>　Esc 关闭最上面的窗口；F11 切换全屏；"
    "鼠标滚轮可以翻动较长的列表和说明。\n"
    "\n"
    "你的进度会自动保存在这台电脑上。想再看一遍这份说明，在开始画面点「玩法说明」就好。";

}  // namespace GameManager
