/*
 * Implements the thin control classes, each turning Qt events into the drawing or signals the
 * windows use. Rectangle and Canvas repaint only when a setter changes what they show. StaticText
 * refits its font whenever its text or width changes, starting from the pixel size it had when
 * setShrinkToFit was called, so the font should be set before that call. Listbox turns model
 * indexes into plain row and column numbers, and adjusts Home, End and type-ahead search for
 * whole-row selection.
 */
#include "platform/Controls.h"

#include <algorithm>

#include <QEnterEvent>
#include <QHeaderView>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace qv {

Rectangle::Rectangle(QWidget *parent) : QWidget(parent) {}

void Rectangle::setFillColor(QColor color)
{
    // An equal colour skips the repaint.
    if (m_fill == color)
        return;
    m_fill = color;
    update();
}

void Rectangle::setBorderColors(QColor topLeft, QColor bottomRight)
{
    m_topLeft = topLeft;
    m_bottomRight = bottomRight;
    update();
}

void Rectangle::paintEvent(QPaintEvent *)
{
    // Fills the whole widget, then draws the border over its edge pixels: top row and left column
    // first, then bottom row and right column, so the bottom-right colour wins the top-right and
    // bottom-left corner pixels.
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), m_fill);
    p.fillRect(0, 0, w, 1, m_topLeft);
    p.fillRect(0, 0, 1, h, m_topLeft);
    p.fillRect(0, h - 1, w, 1, m_bottomRight);
    p.fillRect(w - 1, 0, 1, h, m_bottomRight);
}

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(const QPixmap *picture)
{
    if (m_backdrop == picture)
        return;
    m_backdrop = picture;
    update();
}

bool Canvas::answersPointer() const
{
    // Only connections to mouseDown or mouseEnter count; a canvas listened to just for mouseUp or
    // mouseExit answers false.
    return isSignalConnected(QMetaMethod::fromSignal(&Canvas::mouseDown)) ||
           isSignalConnected(QMetaMethod::fromSignal(&Canvas::mouseEnter));
}

void Canvas::paintEvent(QPaintEvent *)
{
    if (!m_backdrop)
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, *m_backdrop);
}

void Canvas::enterEvent(QEnterEvent *)
{
    Q_EMIT mouseEnter();
}

void Canvas::leaveEvent(QEvent *)
{
    Q_EMIT mouseExit();
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    // The position is in the canvas's own coordinates, rounded to whole pixels.
    const QPoint pos = event->position().toPoint();
    Q_EMIT mouseDown(pos.x(), pos.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    Q_EMIT mouseUp(pos.x(), pos.y());
}

StaticText::StaticText(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void StaticText::setTextColor(QColor color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void StaticText::setUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void StaticText::setText(const QString &text)
{
    QLabel::setText(text);
    fitText();
}

void StaticText::setShrinkToFit(int minimumPixelSize)
{
    const QFont f = font();
    // A font given in points has no pixel size (pixelSize() is -1), so the size Qt resolved for it
    // is taken from QFontInfo.
    m_fullPixelSize = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    // The minimum is clamped to the full size, so a minimum above it never makes the text grow.
    m_minimumPixelSize = std::min(minimumPixelSize, m_fullPixelSize);
    fitText();
}

// Each call starts again from the full size, so a shrunk label grows back when its text gets
// shorter or it gets wider. Example: full 14, minimum 10, text too wide at 14: the loop tries 13,
// 12 and so on, stopping at the first size that fits or at 10.
void StaticText::fitText()
{
    // Zero means setShrinkToFit was never called: the font is left as it is.
    if (m_fullPixelSize <= 0)
        return;
    QFont f = font();
    const int room = contentsRect().width();
    int size = m_fullPixelSize;
    f.setPixelSize(size);
    int width = QFontMetrics(f).horizontalAdvance(text());
    while (size > m_minimumPixelSize && width > room) {
        f.setPixelSize(--size);
        width = QFontMetrics(f).horizontalAdvance(text());
    }
    if (f != font())
        setFont(f);
    // Still too wide at the smallest size: the text breaks onto a second line.
    setWordWrap(width > room);
}

void StaticText::resizeEvent(QResizeEvent *event)
{
    // Refits after the base class has taken the new size, because fitText measures contentsRect.
    QLabel::resizeEvent(event);
    fitText();
}

void StaticText::enterEvent(QEnterEvent *)
{
    Q_EMIT mouseEnter();
}

void StaticText::leaveEvent(QEvent *)
{
    Q_EMIT mouseExit();
}

void StaticText::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The signal goes out before QLabel handles the press, so receivers see it first.
    Q_EMIT mouseDown(pos.x(), pos.y());
    QLabel::mousePressEvent(event);
}

BevelButton::BevelButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(false);
}

void BevelButton::setIconPicture(const QPixmap *picture)
{
    // Like Canvas, only the pointer is kept; the icon is built from the picture now.
    m_picture = picture;
    if (picture) {
        setIcon(QIcon(*picture));
        // Divided by the device pixel ratio, so a picture of 64 by 64 pixels at ratio 2 shows at
        // 32 by 32.
        setIconSize(picture->size() / picture->devicePixelRatio());
        // The style is chosen from the caption at this call, so the caption should be set before
        // the picture.
        setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    } else {
        setIcon(QIcon());
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

Listbox::Listbox(QWidget *parent) : QTableView(parent)
{
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { Q_EMIT cellClicked(index.row(), index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT cellDoubleClicked(index.row(), index.column()); });
}

int Listbox::rowCount() const
{
    return model() ? model()->rowCount() : 0;
}

int Listbox::columnCount() const
{
    // Without a model, the headings count as the columns.
    return model() ? model()->columnCount() : int(m_headings.size());
}

int Listbox::selectedRow() const
{
    // selectedRows lists rows whose every column is selected; the first one is taken.
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Listbox::keyPressEvent(QKeyEvent *event)
{
    // Comparing the selected row before and after the base handling means only a key that moved
    // the selection to a row reports it; a key that leaves it, or clears it, emits nothing.
    const int before = selectedRow();
    QTableView::keyPressEvent(event);
    const int now = selectedRow();
    if (now >= 0 && now != before)
        Q_EMIT cellChosenByKey(now, currentIndex().column());
}

QModelIndex Listbox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // In a list of rows, Home and End go to the first and the last row, not to the ends
    // of the row, and stay in the column.
    if (selectionBehavior() != SelectRows || (action != MoveHome && action != MoveEnd))
        return QTableView::moveCursor(action, modifiers);
    // With Control added the base class goes to the first or last row; the column is then put back
    // to the current one, so on Home a cursor at column 2 lands on the first row, column 2.
    const QModelIndex to = QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
    const QModelIndex from = currentIndex();
    // Without a valid current cell the base result stands as it is.
    return from.isValid() && to.isValid() ? to.siblingAtColumn(from.column()) : to;
}

void Listbox::keyboardSearch(const QString &search)
{
    // The search looks down the column of the current cell (the list takes a current cell
    // as it takes the focus): put that cell in the sorted column first.
    const QModelIndex current = currentIndex();
    const QHeaderView *header = horizontalHeader();
    // No sort arrow shown gives -1, and the search then runs in the current cell's column.
    const int sorted = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    // NoUpdate moves only the current cell and leaves the selection, so the selected row stays
    // until the search itself selects another.
    if (current.isValid() && sorted >= 0 && sorted < columnCount() && current.column() != sorted)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(sorted), QItemSelectionModel::NoUpdate);
    QTableView::keyboardSearch(search);
}

} // namespace qv
