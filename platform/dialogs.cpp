/*
 * Answers requests for message boxes and file names, either with real Qt dialogs or from a script.
 * msgBox() and getOpenFileName() decide in the same order: the newest living responder first, then
 * a check that the program has widgets, then the Qt dialog. Responders enter one shared list when
 * constructed and leave it when destroyed, and the last entry answers. The button bits of a style
 * choose the buttons shown, the answers that fit and the one that stands for declining.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace dialogs {

namespace {

// Installed responders, newest last.
QList<ScriptedResponder *> &responders()
{
    // Built on first use, so it exists before the first responder enters it. The pointers are not
    // owned; a responder takes its own out again.
    static QList<ScriptedResponder *> list;
    return list;
}

Answer acceptAnswer(int style)
{
    return buttons(style) == YesNo ? Yes : Ok;
}

// An OK box has nothing to decline, so its one answer Ok comes back; the result thus fits the box
// for each button style.
Answer declineAnswer(int style)
{
    switch (buttons(style)) {
    case OkCancel:
        return Cancel;
    case YesNo:
        return No;
    default:
        return Ok;
    }
}

QMessageBox::Icon messageIcon(int style)
{
    // Exclamation (48) holds the bits of both Critical (16) and Question (32), so the icon bits
    // are compared as one value and not tested bit by bit: style 52 (Exclamation with YesNo) gives
    // 52 & 0x70 = 48, a warning.
    switch (icon(style)) {
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

bool fits(int style, Answer answer)
{
    switch (buttons(style)) {
    case OkCancel:
        return answer == Ok || answer == Cancel;
    case YesNo:
        return answer == Yes || answer == No;
    default:
        return answer == Ok;
    }
}

// The width a window frame needs to show `title` whole: the text in a bold face (as window
// managers commonly draw titles) plus room for the frame's icon and its three buttons.
int titleWidth(const QWidget &box, const QString &title)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The extra room grows with the font: a title 200 pixels wide in a face 20 pixels high asks
    // for 200 + 6 * 20 = 320.
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

// A message box sizes itself to its text; a short text under a long title would leave the frame
// too narrow and the window manager would cut the title. A spacer across the box's layout keeps
// the box at least as wide as the title needs.
void keepTitleWhole(QMessageBox &box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // The spacer lies inside the margins, so they count towards the width already: 320 with
    // margins of 10 on both sides needs a spacer of 300.
    const QMargins margins = grid->contentsMargins();
    const int width = titleWidth(box, title) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(),
                  0,
                  1,
                  grid->columnCount());
}

bool haveWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

Answer showMessageBox(const QString &text, int style, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Without this Qt may take text that looks like markup for rich text and hide its tags.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(messageIcon(style));
    switch (buttons(style)) {
    case OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    }
    // Every box blocks the program's windows; a system-modal one also stays above other
    // programs' windows, so the examinee or examiner cannot miss it.
    box.setWindowModality(Qt::ApplicationModal);
    // Set before exec(), because changing the window flags hides a window that is already shown.
    if (isSystemModal(style))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Comes after text, icon and buttons, since the spacer row is placed below the grid as it
    // stands now.
    keepTitleWhole(box, title);

    switch (box.exec()) {
    case QMessageBox::Ok:
        return Ok;
    case QMessageBox::Cancel:
        return Cancel;
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return declineAnswer(style);
    }
}

} // namespace

Answer msgBox(const QString &text, int style, const QString &title)
{
    // Asked before the check for widgets, so scripted answers also work in a program without a
    // QApplication.
    if (ScriptedResponder *responder = ScriptedResponder::current())
        return responder->respond(style, title, text);
    if (!haveWidgets()) {
        // A program without windows cannot ask; nothing is confirmed on the user's behalf.
        qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
        return declineAnswer(style);
    }
    return showMessageBox(text, style, title);
}

void notice(const QString &text, const QString &title, Modality modality)
{
    msgBox(text, Information | (modality == Modality::System ? SystemModal : 0), title);
}

QString getOpenFileName(const QString &title, const QString &filter, const QString &folder)
{
    if (ScriptedResponder *responder = ScriptedResponder::current())
        return responder->respondFile(title, filter, folder);
    if (!haveWidgets())
        return {};
    return QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                        title,
                                        folder,
                                        toQtFilter(filter));
}

// For example "题库(*.mdb)|*.mdb|所有文件|*.*" becomes "题库(*.mdb);;所有文件 (*.*)".
QString toQtFilter(const QString &filter)
{
    if (filter.isEmpty())
        return {};
    const QStringList parts = filter.split(u'|');
    QStringList lines;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // A last description without a partner gets the pattern for every file.
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : u"*"_s;
        patterns.replace(u';', u' ');
        // In "*.mdb; *.bak" the replaced semicolon leaves two blanks in a row; this makes them
        // one.
        patterns = patterns.simplified();
        if (patterns.isEmpty())
            patterns = u"*"_s;
        const QString suffix = u'(' + patterns + u')';
        if (description.endsWith(suffix))
            lines.append(description);
        else if (description.isEmpty())
            lines.append(suffix);
        else
            lines.append(description + u' ' + suffix);
    }
    return lines.join(u";;"_s);
}

ScriptedResponder::ScriptedResponder()
{
    responders().append(this);
}

ScriptedResponder::~ScriptedResponder()
{
    // Found by pointer, so responders need not be destroyed in reverse order.
    responders().removeOne(this);
}

void ScriptedResponder::answer(Answer answer)
{
    m_answers.append(answer);
}

void ScriptedResponder::answerFile(const QString &path)
{
    m_files.append(path);
}

void ScriptedResponder::setDefault(Default choice)
{
    m_default = choice;
}

void ScriptedResponder::clear()
{
    m_answers.clear();
    m_files.clear();
    m_records.clear();
    m_fileDialogs.clear();
}

ScriptedResponder *ScriptedResponder::current()
{
    return responders().isEmpty() ? nullptr : responders().last();
}

Answer ScriptedResponder::respond(int style, const QString &title, const QString &text)
{
    m_records.append({style, title, text});
    if (!m_answers.isEmpty()) {
        // A scripted answer that does not fit the box is used up and returned all the same, after
        // a warning; the default is built from the style and fits.
        const Answer scripted = m_answers.takeFirst();
        if (!fits(style, scripted))
            qWarning("Scripted answer %d does not fit the box \"%s\"",
                     int(scripted),
                     qUtf8Printable(text));
        return scripted;
    }
    return m_default == Default::Accept ? acceptAnswer(style) : declineAnswer(style);
}

QString ScriptedResponder::respondFile(const QString &title,
                                       const QString &filter,
                                       const QString &folder)
{
    m_fileDialogs.append({title, filter, folder});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

} // namespace dialogs
