#pragma once

#include "server/ribbon/ribbonfeedback.h"
#include "server/ribbon/ribbonlayout.h"
#include "server/ribbon/ribbonmodel.h"
#include "server/ribbon/ribbonscene.h"

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class PropertyStore;

// The command ribbon along the top edge of a borderless window: a tab strip, the groups and big
// buttons of the selected tab, a main-menu button, a quick-access bar, and the window's caption bar
// with its title and its minimise, maximise/restore and close buttons. The host fills it with
// addTab, addCat, addButton and addTopButton, calls refresh() once, and handles its click signals,
// which are emitted synchronously from the ribbon's pointer handling.
class QozRibbon : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(bool showCustomMenu READ showCustomMenu WRITE setShowCustomMenu)
    // Descriptions for a property browser (QMetaObject::classInfo); the program itself reads none.
    Q_CLASSINFO(
        "caption",
        "Returns/sets the text displayed in an object's title bar or below an object's icon.")
    Q_CLASSINFO("picture", "Returns/sets a graphic to be displayed in a control.")
    Q_CLASSINFO("refresh", "Forces a complete repaint of a object.")

public:
    // Result of the add functions: 0, or the out-of-range refusal when the kind is full.
    enum AddResult : qint16 { Added = 0, OutOfRange = 9 };

    explicit QozRibbon(QWidget *parent = nullptr);
    ~QozRibbon() override;

    // The title; the part after the first " - " is drawn in a second colour.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The logo in the top-left corner.
    QPixmap picture() const;
    void setPicture(const QPixmap &picture);
    bool showCustomMenu() const { return m_showCustomMenu; }
    void setShowCustomMenu(bool show);

    // Lays out the caption bar, the tabs and the groups again, and repaints.
    void refresh();

    qint16 addTab(const QString &id, const QString &caption);
    qint16 addCat(const QString &id, const QString &tab, const QString &caption, bool dlgButton);
    qint16 addTopButton(const QString &id, const QString &caption, const QPixmap &picture);
    qint16 addButton(const QString &id,
                     const QString &subCat,
                     const QString &caption,
                     const QPixmap &picture,
                     bool more,
                     const QString &toolTip);

    // Persisted properties "Caption", "Picture" (PNG bytes) and "ShowCustomMenu". A host that keeps
    // a saved description of its controls calls these; the server's window builds its ribbon in
    // code and keeps none, so only the tests call them today.
    void initProperties();
    void readProperties(const PropertyStore &store);
    void writeProperties(PropertyStore &store) const;

    const RibbonModel &model() const { return m_model; }
    const RibbonScene &scene() const { return m_scene; }
    bool dragActive() const { return m_dragActive; }

    // How label texts are measured (twips); the default uses the labels' fonts.
    void setTextMeasure(RibbonScene::TextMeasure measure);

    // Element geometry in twips to the pixel rectangle where it is shown.
    QRect pixelRect(const RibbonElement &element) const;

    QSize sizeHint() const override;

signals:
    void mainMenuClick();
    void menuClick(const QString &id, const QString &caption);
    void catClick(const QString &id, const QString &caption);
    void buttonClick(const QString &id, const QString &caption);
    void customClick();
    // A persisted property changed; the host's saved description is out of date.
    void propertyChanged(const QString &key);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Target
    {
        QString name;
        int index = -1;
    };

    enum class HostWindowState { Normal, Minimised, Maximised };

    // An element's reactions to the pointer; empty where it has none.
    struct PointerHandlers
    {
        void (*move)(QozRibbon &, const RibbonElement &, QPointF global) = nullptr;
        void (*down)(QozRibbon &, const RibbonElement &, QPointF at, QPointF global) = nullptr;
        void (*up)(QozRibbon &, const RibbonElement &) = nullptr;
        void (*click)(QozRibbon &, const RibbonElement &) = nullptr;
        void (*doubleClick)(QozRibbon &, const RibbonElement &) = nullptr;
        bool closesHost = false; // the click may delete the ribbon
    };
    static const QHash<QString, PointerHandlers> &pointerHandlers();
    static const PointerHandlers *handlersOf(const RibbonElement &element);

    void watchHost();
    QWidget *host() const;
    HostWindowState hostWindowState() const;
    void userControlResize();

    // Pointer events, delivered to the element they reach.
    void dispatchMove(const RibbonElement &element, QPointF global);
    void dispatchDown(const RibbonElement &element, QPointF at, QPointF global);
    void dispatchUp(const RibbonElement &element);
    void dispatchClick(const RibbonElement &element);
    void dispatchDoubleClick(const RibbonElement &element);

    void barraMouseDown(QPointF at, QPointF global);
    void barraMouseMove(QPointF global);
    void tabMouseClick(int index);
    void maxonClick();
    void minonClick();
    void endonClick();
    void butMouseClick(int index, const QString &id);
    void catDlgClick(int index);
    void tbMouseClick(int index);

    QPointF toTwips(QPointF pixels) const;

    RibbonModel m_model;
    RibbonScene m_scene;
    RibbonLayout m_layout{m_scene, m_model};
    RibbonFeedback m_feedback{m_scene};
    QString m_caption;
    bool m_showCustomMenu = false;

    // Dragging the host by the title area.
    bool m_dragActive = false;
    float m_dragX = 0;
    qint16 m_dragY = 0;
    QPointF m_dragPressGlobal;
    QPoint m_dragHostStart;

    float m_width = 0; // the control's width in twips
    bool m_inLayout = false;
    QPointer<QWidget> m_watchedHost;

    Target m_capture;
    bool m_releaseEndsDoubleClick = false;
};
