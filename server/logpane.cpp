#include "server/logpane.h"

#include "platform/bgrcolor.h"

#include <QApplication>
#include <QTextCursor>

using namespace Qt::StringLiterals;

LogPane::LogPane(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, bgrcolor::toColor(BackColor));
    p.setColor(QPalette::Text, bgrcolor::toColor(NewTextColor));
    setPalette(p);
    connect(this, &QTextEdit::textChanged, this, &LogPane::onChange);
}

void LogPane::setSelColor(quint32 color)
{
    m_nextColor = color;
    QTextCharFormat format = currentCharFormat();
    format.setForeground(bgrcolor::toColor(color));
    setCurrentCharFormat(format);
}

quint32 LogPane::selColor() const
{
    return m_nextColor;
}

void LogPane::AppendLog(const QString &message)
{
    // Always at the end: a click into the pane may have moved the caret since the last line.
    QTextCharFormat format;
    format.setForeground(bgrcolor::toColor(m_nextColor));
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    // CR LF ends the line; the pane shows it as one line break.
    cursor.insertText(message + u'\n', format);
}

void LogPane::onChange()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    setSelColor(NewTextColor);
    QWidget *main = window();
    if (main->isVisible() && main->isEnabled() && !QApplication::activeModalWidget())
        setFocus();
}
