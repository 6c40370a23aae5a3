/*
 * Writes one document per question through a single WordApplication, typing at its selection from
 * top to bottom. Which questions get no document or a picture follows from the question's number,
 * type and file name, so other tools can ask the same functions and get the same answer. All
 * pictures come from one figure drawn into a scratch folder at the start.
 */
#include "tools/samplequestiondocuments.h"

#include "common/questionplaces.h"
#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace office;

namespace {

bool isObjective(const QString &type)
{
    return type.contains(u"选"_s) || type.contains(u"是非"_s) || type.contains(u"判断"_s);
}

// Sets both colour and hidden for each run, so that no run takes over the look of the one before
// it.
void typeRun(WordApplication &word, const QString &text, int color, bool hidden = false)
{
    Selection selection = word.selection();
    selection.font().setColor(color);
    selection.font().setHidden(hidden);
    selection.typeText(text);
}

// Null and the answers made of blanks both end up as "（略）", so the key lines are never left empty.
QString answerText(const SampleQuestion &q)
{
    const QString answer = q.answer.toString().trimmed();
    return answer.isEmpty() ? u"（略）"_s : answer;
}

// A small figure: axes and a curve, as a physics question might show.
bool writePicture(const QString &path)
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(20, 140, 230, 140);
    painter.drawLine(20, 140, 20, 10);
    painter.setPen(QPen(Qt::darkRed, 3));
    QPainterPath curve(QPointF(20, 140));
    curve.cubicTo(80, 10, 150, 10, 220, 120);
    painter.drawPath(curve);
    // Painting has to end before the image is saved.
    painter.end();
    return image.save(path, "PNG");
}

} // namespace

// Objective question 23 has no document, but question 713 = 23 * 31 has one, because its generated
// name starts with "@". An empty file name does not count as missing here.
bool sampleDocumentMissing(const SampleQuestion &q)
{
    return q.fileName.startsWith(u'#') && isObjective(q.type) && q.id % 23 == 0;
}

bool sampleDocumentHasPicture(const SampleQuestion &q)
{
    return q.id % 10 == 3;
}

// Works on the application's current selection, so the order of the calls is the order of the
// text. OfficeError is not caught here but passed to the caller.
void writeSampleDocument(WordApplication &word,
                         const SampleQuestion &q,
                         const QString &path,
                         const QString &picturePath)
{
    Document doc = word.documents().add();
    // The station replaces the first character with the question's number in the paper.
    typeRun(word,
            u"1. %1（%2）Question %3: %4"_s.arg(q.title, q.type, QString::number(q.id), q.preview),
            wordcolor::Black);
    word.selection().typeParagraph();
    if (q.type.contains(u"选"_s)) {
        typeRun(word,
                u"A. 选项一 first   B. 选项二 second   C. 选项三 third   D. 选项四 fourth"_s,
                wordcolor::Black);
        // The fifth option is needed because generated multiple-choice answers can contain E, as
        // in "ACE".
        if (q.type.contains(u"多"_s))
            typeRun(word, u"   E. 选项五 fifth"_s, wordcolor::Black);
        word.selection().typeParagraph();
    } else if (q.type.contains(u"是非"_s) || q.type.contains(u"判断"_s)) {
        typeRun(word, u"判断下列说法是否正确。True or false?"_s, wordcolor::Black);
        word.selection().typeParagraph();
    } else {
        typeRun(word, u"请写出解答过程。Show your working: ________"_s, wordcolor::Black);
        word.selection().typeParagraph();
    }
    if (sampleDocumentHasPicture(q)) {
        word.selection().insertPicture(picturePath);
        // One arg call fills both places marked %1: question 13 gets "图 13 Figure 13".
        typeRun(word, u" 图 %1 Figure %1"_s.arg(q.id), wordcolor::Black);
        word.selection().typeParagraph();
    }
    typeRun(word, u"【答案】%1 Key: %1"_s.arg(answerText(q)), wordcolor::Blue);
    // A black space keeps the blue and green runs apart.
    typeRun(word, u" "_s, wordcolor::Black);
    typeRun(word,
            u"【解析】本题考查%1。Analysis for question %2."_s.arg(q.chapter).arg(q.id),
            wordcolor::Green);
    word.selection().typeParagraph();
    typeRun(word, u"【参考答案】%1 (reference answer)"_s.arg(answerText(q)), wordcolor::White);
    // The only hidden run, typed last.
    typeRun(word, u" 〔提示：注意单位 hint: mind the units〕"_s, wordcolor::Black, true);
    doc.saveAs(path);
    doc.close();
}

bool writeSampleDocuments(WordApplication &word,
                          const SampleBank &bank,
                          const QString &bankFolder,
                          int *written,
                          QString *error)
{
    int count = 0;
    // Has to live until the loop is done: the folder and the figure in it are deleted when scratch
    // goes out of scope.
    QTemporaryDir scratch;
    const QString picture = scratch.filePath(u"figure.png"_s);
    if (!scratch.isValid() || !writePicture(picture)) {
        if (error)
            *error = u"cannot make the sample picture"_s;
        return false;
    }
    // The place of a document is built from a folder that ends in a separator, so one is added if
    // the caller's path lacks it.
    QString mdbDir = bankFolder;
    if (!mdbDir.endsWith(u'/') && !mdbDir.endsWith(u'\\'))
        mdbDir += u'\\';
    for (const SampleQuestion &q : bank.questions) {
        // Empty names are tested separately, since sampleDocumentMissing is false for them.
        if (q.fileName.isEmpty() || sampleDocumentMissing(q))
            continue;
        const QString path = nativepath::resolve(questionplaces::bankDocument(mdbDir, q.fileName));
        // File names may hold a sub-folder such as tk00002, which has to exist before the document
        // is saved.
        if (!nativepath::makeFolder(QFileInfo(path).absolutePath())) {
            if (error)
                *error = u"cannot make the folder of "_s + path;
            return false;
        }
        // Turns the exception into an error that names the question. The first failure ends the
        // run; documents saved before it stay on disk.
        try {
            writeSampleDocument(word, q, path, picture);
        } catch (const OfficeError &e) {
            if (error)
                *error = u"question %1: %2 %3"_s.arg(q.id).arg(e.number()).arg(e.description());
            return false;
        }
        ++count;
    }
    // Set only on full success; after a failure the caller's value is unchanged.
    if (written)
        *written = count;
    return true;
}
