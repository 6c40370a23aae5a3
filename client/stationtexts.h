#pragma once

#include <QString>

// The station's fixed texts: box titles, captions and status lines, in one place so that the
// window and the link cannot spell one of them two ways.
namespace stationtexts {

using namespace Qt::StringLiterals;

inline const QString Product = u"Ombreltestee 2.0"_s;
// Title of the boxes of the window and the link.
inline const QString Title = Product;
// Title of the box of a failed start-up step.
inline const QString ErrorTitle = u"Ombreltestee"_s;
// The application's default title, on the box that refuses a second copy.
inline const QString AppTitle = u"Stellantestee"_s;
inline const QString AlreadyRunning = u"程序已经运行！"_s;
inline const QString ExitDuringExam = u"考试过程中，请先交试卷然后才能退出！"_s;

// Captions of the start button.
inline const QString WaitForPaper = u"等待发卷"_s;
inline const QString StartExam = u"开始考试"_s;

// The link.
inline const QString NameEmpty = u"姓名不可以为空！"_s;
inline const QString LoginFailed = u",登陆失败！"_s;
inline const QString LoginOk = u"已经成功连接服务器！正在等服务器分发试卷！"_s;
inline const QString LoginRefused = u"当前考生已经交卷，不能再考试！"_s;
inline const QString Receiving = u"进入接收文件状态"_s;
inline const QString KeyReceived = u"已接收标准答案,正在分析答案!"_s;
inline const QString FileNumberBefore = u"正在接收第 "_s;
inline const QString FileNumberAfter = u" 个文件"_s;
inline const QString PaperComplete = u"已经完成试题的接收,可以点击 开始考试 按钮开始考试了！"_s;
// The end of reception when list lines named no usable file: before and after their number.
inline const QString PaperIncompleteBefore = u"试题接收结束，但有 "_s;
inline const QString PaperIncompleteAfter = u" 个文件因名称不可用未能接收，请联系监考老师！"_s;
// The key asked for at hand-in has not come.
inline const QString KeyMissing = u"未收到标准答案，请再次交卷或联系监考老师！"_s;
inline const QString NotConnected = u"未连接服务器，或服务器未启动，请稍候再试！"_s;
inline const QString ServerClosed = u"服务器已关闭,请退出并重新连接。"_s;
// An announcement whose file name or size the station does not accept.
inline const QString FileRefused = u"服务器发来的文件名或文件大小不可用，已拒绝接收："_s;

} // namespace stationtexts
