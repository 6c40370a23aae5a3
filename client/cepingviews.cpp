/*
 * Rearranges the station's window after grading: showResult adjusts the full layout for the
 * result, and showDetails then switches the window height and the button's caption as ExamRun
 * toggles between result and details.
 */
#include "client/ceping.h"

#include "client/examtexts.h"
#include "client/stationlayout.h"
#include "controls/command.h"
#include "platform/grid.h"
#include "platform/twips.h"

#include <QLabel>

namespace {

// The grid and window in the result and details views, in twips.
constexpr int kResultStatusTop = 1770;
constexpr int kResultPaperTop = 30;
constexpr int kResultGridTop = 1870;
constexpr int kResultGridHeight = 3000;
constexpr int kDetailsGridTop = 2200;
constexpr int kDetailsGridHeight = 4800;

void moveTop(QWidget *widget, int top)
{
    widget->move(widget->x(), twips::toPixels(top));
}

void placeVertically(QWidget *widget, int top, int height)
{
    widget->setGeometry(widget->x(), twips::toPixels(top), widget->width(), twips::toPixels(height));
}

} // namespace

void Ceping::showResult(bool scoreShown)
{
    // The base that the moves below adjust, so it has to run before them.
    fullLayout();
    Picture5->show();
    Label10->hide();
    Label8->hide();
    lblKStime->hide();
    // When the score is withheld, the button is disabled as well, so the grid's details cannot be
    // opened with it.
    if (scoreShown)
        lblzongFen->show();
    else
        Command8->setEnabled(false);
    moveTop(Picture4, kResultStatusTop);
    moveTop(Picture5, kResultPaperTop);
    placeVertically(Flex, kResultGridTop, kResultGridHeight);
    Command8->setCaption(examtexts::ShowDetails);
}

void Ceping::showDetails(bool shown)
{
    if (shown) {
        // The window grows first, to make room for the lower and taller grid.
        setHeightTwips(stationlayout::kRolledDownHeight);
        placeVertically(Flex, kDetailsGridTop, kDetailsGridHeight);
        Command8->setCaption(examtexts::HideDetails);
    } else {
        setHeightTwips(stationlayout::kFull.windowHeight);
        Command8->setCaption(examtexts::ShowDetails);
    }
}
