// The controls the windows are built of, thin layers over Qt widgets that give each the
// events and properties the windows use (backdrop pictures, fill colours, pointer
// enter/exit/down/up, text colour and underline).
#pragma once

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

class QPixmap;

namespace qv {

// A filled rectangle with a one-pixel border; the top/left and bottom/right border
// colours can differ, for a bevelled frame.
class Rectangle : public QWidget
{
    Q_OBJECT
public:
    explicit Rectangle(QWidget *parent = nullptr);
    void setFillColor(QColor color);
    QColor fillColor() const { return m_fill; }
    void setBorderColors(QColor topLeft, QColor bottomRight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_topLeft = Qt::black;
    QColor m_bottomRight = Qt::black;
};

// A surface that shows a backdrop picture and reports the pointer. Without a backdrop it
// draws nothing and lets what lies under it show through.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);
    // The picture drawn at the canvas's top-left corner; null for none. The canvas keeps
    // the pointer, not a copy: pictures live for the whole run.
    void setBackdrop(const QPixmap *picture);
    const QPixmap *backdrop() const { return m_backdrop; }
    // Whether something listens to the pointer on this canvas (a hit area, a hover picture).
    bool answersPointer() const;

Q_SIGNALS:
    void mouseEnter();
    void mouseExit();
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const QPixmap *m_backdrop = nullptr;
};

// A label whose colour and underline can be set, and which reports the pointer.
class StaticText : public QLabel
{
    Q_OBJECT
public:
    explicit StaticText(QWidget *parent = nullptr);
    void setTextColor(QColor color);
    QColor textColor() const { return m_color; }
    void setUnderline(bool underline);
    bool underline() const { return font().underline(); }

    // Sets the text; a label that shrinks to fit steps its font down to make it fit.
    void setText(const QString &text);
    // From now on, whenever the text would not fit the label's width, the font steps
    // down a pixel at a time from its present size, but not below minimumPixelSize;
    // a text too wide even then is wrapped onto more lines.
    void setShrinkToFit(int minimumPixelSize);

Q_SIGNALS:
    void mouseEnter();
    void mouseExit();
    void mouseDown(int x, int y);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitText();

    QColor m_color = Qt::black;
    int m_fullPixelSize = 0; // 0: the label does not shrink its text
    int m_minimumPixelSize = 0;
};

// A button that shows an icon picture, a caption, or both.
class BevelButton : public QToolButton
{
    Q_OBJECT
public:
    explicit BevelButton(QWidget *parent = nullptr);
    void setIconPicture(const QPixmap *picture);
    const QPixmap *iconPicture() const { return m_picture; }

private:
    const QPixmap *m_picture = nullptr;
};

// A list of rows in columns under clickable headings, one row selected at a time; its
// rows come from a model set by the window that owns it. A row is reported as it is
// clicked, double-clicked, or selected with the keyboard (arrow, Home and End, Page keys
// or typing the start of a text), so that both ways of choosing a row can act alike.
// Typing searches the column the list is sorted by (the heading's sort arrow), whichever
// cell was clicked last.
class Listbox : public QTableView
{
    Q_OBJECT
public:
    explicit Listbox(QWidget *parent = nullptr);

    // The column headings, as the layout gives them; the model shows them.
    void setHeadings(const QStringList &headings) { m_headings = headings; }
    QStringList headings() const { return m_headings; }

    int rowCount() const;
    int columnCount() const;
    // The selected row; -1 for none.
    int selectedRow() const;

    void keyboardSearch(const QString &search) override;

Q_SIGNALS:
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    // A key selected another row.
    void cellChosenByKey(int row, int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QStringList m_headings;
};

using PushButton = QPushButton;
using EditField = QLineEdit;
using TextArea = QPlainTextEdit;
using GroupBox = QGroupBox;
using Slider = QSlider;
using TabPanel = QTabWidget;
using PopupMenu = QComboBox;

} // namespace qv
