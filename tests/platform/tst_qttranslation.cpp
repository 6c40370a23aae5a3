/*
 * Installs Qt's Chinese translation once, then opens a message box and a file dialog through
 * dialogs and compares the button texts. Each test registers a whenShown() callback before it
 * opens the dialog; the callback collects the texts and closes the dialog, so that the opening
 * call returns and the comparison can run.
 */
#include "platform/dialogs.h"
#include "platform/qttranslation.h"
#include "whenshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A button's text without its keyboard mnemonic ("是(&Y)" reads "是").
QString shownText(const QAbstractButton *button)
{
    QString text = button->text();
    // Chinese texts carry the mnemonic in brackets at the end, so everything from "(&" on is cut.
    // A text such as "&Open" has no bracket and just loses its "&".
    const qsizetype mnemonic = text.indexOf(u"(&"_s);
    if (mnemonic >= 0)
        text.truncate(mnemonic);
    return text.remove(u'&');
}

} // namespace

// Qt's own texts in Chinese, whatever the locale the test runs under (C.UTF-8 here).
class tst_QtTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString file
            = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_zh_CN.qm"_s;
        // A skip in initTestCase() skips the tests of the whole class, since without the file the
        // buttons would stay in English.
        if (!QFile::exists(file))
            QSKIP(qPrintable(file
                             + u" is missing: scripts/install-deps.sh installs it"_s
                               u" (qt6-translations-l10n)"_s));
        // Has to come before any dialog is built, because the buttons take their text when they
        // are created.
        QVERIFY(qttranslation::installChinese());
    }

    void boxButtons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("OK") << int(dialogs::OkOnly) << QStringList{u"确定"_s};
        QTest::newRow("Yes/No") << int(dialogs::YesNo) << QStringList{u"是"_s, u"否"_s};
        QTest::newRow("OK/Cancel") << int(dialogs::OkCancel) << QStringList{u"确定"_s, u"取消"_s};
    }
    void boxButtons()
    {
        QFETCH(int, style);
        QFETCH(QStringList, buttons);
        QStringList texts;
        whenShown<QMessageBox>(this, [&texts](QMessageBox *box) {
            // A fixed order, independent of how the platform arranges the buttons. button() gives
            // null for one the box does not have, so Yes/No yields just "是" and "否".
            const QList<QMessageBox::StandardButton> order
                = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            for (QMessageBox::StandardButton which : order) {
                if (const QAbstractButton *button = box->button(which))
                    texts.append(shownText(button));
            }
            // QMessageBox treats a lone button, No or Cancel as the escape button, so this key
            // closes all three styles.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        dialogs::msgBox(u"考试结束"_s, style, u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(texts, buttons);
    }

    // The file dialog's own buttons read in Chinese too.
    void fileDialog()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList texts;
        whenShown<QFileDialog>(this, [&texts](QFileDialog *dialog) {
            // If no button box is found the list stays empty, and the comparison fails instead of
            // the callback using a null pointer.
            const auto *box = dialog->findChild<QDialogButtonBox *>();
            if (box) {
                texts.append(shownText(box->button(QDialogButtonBox::Open)));
                texts.append(shownText(box->button(QDialogButtonBox::Cancel)));
            }
            dialog->reject();
        });
        dialogs::getOpenFileName(u"打开题库"_s, u"题库|*.mdb"_s, dir.path());
        QCOMPARE(texts, (QStringList{u"打开"_s, u"取消"_s}));
    }
};

// The tests show widgets, so they need a full QApplication.
QTEST_MAIN(tst_QtTranslation)
#include "tst_qttranslation.moc"
