#pragma once

#include <QString>

// The fixed texts of the exam run: box texts and titles, captions and status lines.
namespace examtexts {

using namespace Qt::StringLiterals;

inline const QString NoticeTitle = u"提示"_s;
inline const QString NoPaper = u"服务器端还没有发卷，考试不能开始！"_s;
inline const QString NoPaperIndex = u"试题文件不存在,请重新生成！"_s;
inline const QString ExamRunning = u"正在考试，请注意把握时间！"_s;
// The hand-in could not reach the server: the examinee must call the examiner.
inline const QString HandInFailed = u"与考试服务器的连接已断开，试卷无法上交，请联系监考老师！"_s;
inline const QString Graded = u"评分完毕，可以查看试题详情！"_s;
inline const QString Uploaded = u" 试卷已成功上传到服务器！"_s;
inline const QString ScoreUnit = u"分"_s;

// Captions of the start and details button.
inline const QString ShowDetails = u"查看详情"_s;
inline const QString HideDetails = u"隐藏详情"_s;

} // namespace examtexts
