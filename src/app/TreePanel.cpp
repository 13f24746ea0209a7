// The Tree View page of the left panel: the mission tree, its expand buttons and its popup
// menu, and their wiring. The commands they run are in TreeEditor.cpp.

#include "TreePanel.h"

#include "MissionTreeModel.h"
#include "PiecewiseStyle.h"
#include "SlotGuard.h"
#include "art/ImageList.h"
#include "art/ImageLists.h"
#include "art/PixelPlacing.h"
#include "art/WindowPictures.h"
#include "document/MissionDocument.h"
#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionTree.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// A right press on the tree selects the row under the mouse before the popup opens.
class TRightPressSelects : public QObject {
  public:
    explicit TRightPressSelects(QTreeView& tree) : QObject(&tree), tree_(tree) {
        tree.viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::RightButton) {
                const QModelIndex row = tree_.indexAt(press->position().toPoint());
                if (row.isValid())
                    tree_.setCurrentIndex(row);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QTreeView& tree_;
};

// The view repaints a column whose width changed from a zero timer of its own, and the event loop
// runs timers only after the posted events, the paint among them: a column resized as the page
// is laid out for its paint had the tree painted again after that paint. A switch to the Map page
// does that when the tree it shows is collapsed after an expanded one: the vertical scroll bar
// goes and the stretched column widens. The column (the view's one column, as wide as the
// viewport) is marked for repainting at once instead, so the waiting paint takes it; the view's
// geometries are worked out again afterwards, as the timer had them.
class TColumnRepaintAtOnce : public QObject {
  public:
    explicit TColumnRepaintAtOnce(QTreeView& tree) : QObject(&tree), tree_(tree) {
        QHeaderView* header = tree.header();
        if (!disconnect(header, SIGNAL(sectionResized(int, int, int)), &tree,
                        SLOT(columnResized(int, int, int))))
            return;
        connect(header, &QHeaderView::sectionResized, this, [this] {
            tree_.viewport()->update();
            if (geometriesPosted_)
                return;
            geometriesPosted_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    geometriesPosted_ = false;
                    QMetaObject::invokeMethod(&tree_, "updateGeometries");
                },
                Qt::QueuedConnection);
        });
    }

  private:
    QTreeView& tree_;
    bool geometriesPosted_ = false;
};

// The view takes the first row's size for every row (uniform row heights) and measures it again in
// each layout of its rows, which every new tree asks for (each switch to the Map page): the style
// lays out and shapes the same text again. The size measured last is kept with everything the
// style reads for it, and measured again when any of that differs.
//
// The rows painted are the same rows with the same texts on every switch too, and the style lays
// each row's text out twice (its size, then its lines) and shapes it again to paint it. A row
// painted on a background of one colour is kept as the pixels it left there, with everything its
// paint reads (the options the style gets, the style, the background's colour, the image's format
// and the painter's hints): the next paint of the same row on the same background at any place of
// the window's image copies them. The pixels the style would paint depend on nothing else at a
// place moved by whole pixels, so they are the same.
class TRowsKept : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.data(Qt::SizeHintRole).isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem measured = option;
        initStyleOption(&measured, index);
        // The rectangle counts only for a text wrapped to its width.
        if (!(measured.features & QStyleOptionViewItem::WrapText))
            measured.rect = QRect();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        if (!kept_ || style != style_ || widget != widget_ || measured.rect != kept_->rect ||
            !SameSize(measured, *kept_)) {
            size_ = style->sizeFromContents(QStyle::CT_ItemViewItem, &measured, QSize(), widget);
            kept_ = measured;
            style_ = style;
            widget_ = widget;
        }
        return size_;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem drawn = option;
        initStyleOption(&drawn, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const std::optional<TPlace> place = Place(*painter, drawn);
        if (!place) {
            style->drawControl(QStyle::CE_ItemViewItem, &drawn, painter, widget);
            return;
        }
        const QImage::Format format = place->Image->format();
        const QPainter::RenderHints hints = painter->renderHints();
        if (const auto same = rows_.constFind(drawn.text); same != rows_.cend()) {
            for (const TKeptRow& kept : *same) {
                if (kept.Style == style && kept.Widget == widget &&
                    kept.Background == place->Background && kept.Format == format &&
                    kept.Hints == hints && kept.Option.rect.size() == drawn.rect.size() &&
                    SameSize(kept.Option, drawn) && SamePaint(kept.Option, drawn)) {
                    if (!kept.Pixels.isNull())
                        painter->drawImage(drawn.rect.topLeft() + kept.Offset, kept.Pixels);
                    return;
                }
            }
        }
        style->drawControl(QStyle::CE_ItemViewItem, &drawn, painter, widget);
        if (!ReachesAll(*painter, *place))
            return;
        if (count_ >= MostKeptRows) {
            rows_.clear();
            count_ = 0;
        }
        const QRect painted = Painted(*place);
        TKeptRow row{drawn,  style, widget,   place->Background,
                     format, hints, QImage(), painted.topLeft() - place->Rect.topLeft()};
        if (!painted.isEmpty())
            row.Pixels = place->Image->copy(painted);
        rows_[drawn.text].append(std::move(row));
        ++count_;
    }

  private:
    // What the style reads for a row's size, its rectangle aside.
    static bool SameSize(const QStyleOptionViewItem& a, const QStyleOptionViewItem& b) {
        return a.text == b.text && a.font == b.font && a.decorationSize == b.decorationSize &&
               a.features == b.features && a.decorationPosition == b.decorationPosition &&
               a.decorationAlignment == b.decorationAlignment &&
               a.displayAlignment == b.displayAlignment && a.direction == b.direction &&
               a.checkState == b.checkState && a.icon.cacheKey() == b.icon.cacheKey();
    }

    // Everything else the style reads to paint a row.
    static bool SamePaint(const QStyleOptionViewItem& a, const QStyleOptionViewItem& b) {
        return a.state == b.state &&
               a.palette.currentColorGroup() == b.palette.currentColorGroup() &&
               (a.palette.cacheKey() == b.palette.cacheKey() || a.palette == b.palette) &&
               a.textElideMode == b.textElideMode &&
               a.showDecorationSelected == b.showDecorationSelected &&
               a.viewItemPosition == b.viewItemPosition && a.backgroundBrush == b.backgroundBrush &&
               a.locale == b.locale;
    }

    // A row painted, with what its pixels came from.
    struct TKeptRow {
        QStyleOptionViewItem Option;
        const QStyle* Style;
        const QWidget* Widget;
        QRgb Background;
        QImage::Format Format;
        QPainter::RenderHints Hints;
        // The pixels the paint changed (none: it left the background as it was), at this offset
        // from the row's top left.
        QImage Pixels;
        QPoint Offset;
    };

    // Where a row is painted: the window's image, the row's rectangle in it, the background's one
    // colour there.
    struct TPlace : TImagePlace {
        QRgb Background;
    };

    // The place of a row painted straight into an opaque image of 32 bits a pixel, moved by whole
    // pixels, painted over with colours of one kind, on a background of one opaque colour; none
    // where it is painted otherwise.
    static std::optional<TPlace> Place(const QPainter& painter, const QStyleOptionViewItem& row) {
        if (row.backgroundBrush.style() != Qt::NoBrush || row.rect.isEmpty())
            return std::nullopt;
        // A gradient or a pattern would be painted from the window's corner: other pixels at
        // another place.
        for (const QPalette::ColorRole role :
             {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight, QPalette::Text,
              QPalette::HighlightedText})
            if (row.palette.brush(role).style() != Qt::SolidPattern)
                return std::nullopt;
        const std::optional<TImagePlace> place = PlaceInImage(painter, row.rect);
        if (!place)
            return std::nullopt;
        const QRect& rect = place->Rect;
        const QImage& image = *place->Image;
        const auto* first = reinterpret_cast<const QRgb*>(image.constScanLine(rect.top()));
        const QRgb background = first[rect.left()];
        if (qAlpha(background) != 255)
            return std::nullopt;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // Every pixel of the line looked at (no early way out): the loop runs on vectors.
            QRgb differs = 0;
            for (int x = rect.left(); x <= rect.right(); ++x)
                differs |= line[x] ^ background;
            if (differs)
                return std::nullopt;
        }
        return TPlace{*place, background};
    }

    // The smallest rectangle of the place that holds every pixel other than the background's.
    static QRect Painted(const TPlace& place) {
        return PartOtherThan(*place.Image, place.Rect, place.Background);
    }

    mutable std::optional<QStyleOptionViewItem> kept_;
    mutable const QStyle* style_ = nullptr;
    mutable const QWidget* widget_ = nullptr;
    mutable QSize size_;

    // The rows kept, by their texts; forgotten all at once when there are this many.
    static constexpr int MostKeptRows = 128;
    mutable QHash<QString, QList<TKeptRow>> rows_;
    mutable int count_ = 0;
};

} // namespace

TTreePanel::TTreePanel(TMissionDocument& document, TErrorSink& errors, QWidget* parent)
    : QWidget(parent), document_(document), tree_(document.Tree()), errors_(errors) {
    setObjectName(u"tsTreeView"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 3, 0);
    layout->setSpacing(1);

    // The strip above the tree with the expand buttons in its right corner.
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addStretch(1);
    const auto expandButton = [&](QPushButton*& field, const char* name) {
        field = new QPushButton(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setIcon(QIcon(QPixmap::fromImage(WindowPicture(field->objectName()))));
        field->setFixedSize(24, 20);
        strip->addWidget(field);
    };
    expandButton(expandButton_, "btnExpandTreeview");
    expandButton(unexpandButton_, "btnUnexpandTreeview");
    unexpandButton_->hide();
    layout->addLayout(strip);

    treeView_ = new QTreeView(this);
    treeView_->setObjectName(u"TreeView"_s);
    DrawScrollBarsInPieces(*treeView_);
    DrawFrameInPieces(*treeView_);
    treeView_->setHeaderHidden(true);
    treeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView_->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView_->setAllColumnsShowFocus(true);
    treeView_->setUniformRowHeights(true);
    treeView_->setIconSize(QSize(32, 32));
    treeView_->setRootIsDecorated(true);
    treeView_->setMouseTracking(true);
    treeView_->setAttribute(Qt::WA_Hover);
    new TColumnRepaintAtOnce(*treeView_);
    treeView_->setItemDelegate(new TRowsKept(treeView_));
    // The selection shows only while the tree has the focus.
    QPalette palette = treeView_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    treeView_->setPalette(palette);

    treeModel_ = new TMissionTreeModel(this);
    treeModel_->SetIcons(ImageList(TImageListId::TreeView));
    treeModel_->SetTree(&tree_);
    treeView_->setModel(treeModel_);
    treeModel_->BindSelection(treeView_->selectionModel(), treeView_);
    layout->addWidget(treeView_, 1);

    BuildPopup();
    document_.AddListener(this);
}

TTreePanel::~TTreePanel() {
    document_.RemoveListener(this);
}

std::function<void()> TTreePanel::Guarded(const QString& function, std::function<void()> work) {
    return [this, function, work = std::move(work)] { GuardSlot(errors_, function, work); };
}

void TTreePanel::BuildPopup() {
    popup_ = new QMenu(treeView_);
    popup_->setObjectName(u"pmTreeView"_s);
    const auto item = [&](QAction*& field, const char* name, const QString& caption,
                          const QKeySequence& shortcut) {
        field = popup_->addAction(caption);
        field->setObjectName(QString::fromLatin1(name));
        field->setShortcut(shortcut);
    };
    item(popupSlots_[0], "MenuItem1", u"Properties"_s, QKeySequence(Qt::Key_Return));
    item(popupSlots_[1], "MenuItem2", u"Move Up"_s, QKeySequence(u"Alt+Q"_s));
    item(popupSlots_[2], "MenuItem3", u"Move Down"_s, QKeySequence(u"Alt+A"_s));
    item(popupSlots_[3], "MenuItem5", u"Add Item (After)"_s, QKeySequence(u"Ctrl+Ins"_s));
    item(popupSlots_[4], "MenuItem4", u"Delete"_s, QKeySequence(QKeySequence::Delete));
    item(popupSlots_[5], "MenuItem6", u"Duplicate"_s, QKeySequence(u"Ctrl+D"_s));
    item(popupSlots_[6], "MenuItem7", QString(), QKeySequence(u"Ctrl+Return"_s));
    item(popupSlots_[7], "MenuItem8", QString(), QKeySequence());
    // The keypad's Enter does what Return does.
    popupSlots_[0]->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    popupSlots_[6]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    popup_->setDefaultAction(popupSlots_[0]);
    // The form's state until the first refresh: only Center Screen on enabled.
    ApplyPopup(popupMenu_);
    Wire();
}

void TTreePanel::Wire() {
    // The popup items run whatever the last refresh bound to them.
    for (std::size_t i = 0; i < popupSlots_.size(); ++i)
        connect(popupSlots_[i], &QAction::triggered, this,
                Guarded(u"Tree Popup"_s, [this, i] { RunPopupItem(i); }));
    // Their shortcuts act while the tree has the focus (and in the open menu), through enabled
    // items only.
    for (QAction* item : popupSlots_) {
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        treeView_->addAction(item);
    }
    connect(popup_, &QMenu::aboutToShow, this,
            Guarded(u"Tree View Popup"_s, [this] { RefreshPopup(); }));

    new TRightPressSelects(*treeView_);
    treeView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treeView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Not while the left panel waits for a mission.
        if (isEnabled())
            popup_->popup(treeView_->viewport()->mapToGlobal(pos));
    });
    connect(treeView_, &QAbstractItemView::doubleClicked, this,
            Guarded(u"Tree View Double Click"_s, [this] { EditSelectedItem(); }));

    connect(expandButton_, &QPushButton::clicked, this,
            Guarded(u"Expand Tree View"_s, [this] { SetExpanded(true); }));
    connect(unexpandButton_, &QPushButton::clicked, this,
            Guarded(u"Unexpand Tree View"_s, [this] { SetExpanded(false); }));
}

void TTreePanel::Retranslate() {
    popupSlots_[7]->setText(Rs(TRs::umain_rscenterscreenon));
    popupSlots_[6]->setText(Rs(TRs::umain_rssetcomment));
}

void TTreePanel::SetExpanded(bool expanded) {
    // The map makes the room; the buttons offer the way back.
    emit ExpandRequested(expanded);
    expandButton_->setVisible(!expanded);
    unexpandButton_->setVisible(expanded);
}

// ---- The popup --------------------------------------------------------------------------------

void TTreePanel::RunPopupItem(std::size_t position) {
    // A shortcut runs an item only while the item is offered.
    if (!popupSlots_[position]->isEnabled())
        return;
    switch (popupMenu_[position].Action) {
    case TTreeAction::None:
        break;
    case TTreeAction::ExpandCollapse:
        ToggleExpanded();
        break;
    case TTreeAction::Properties:
        EditSelectedItem();
        break;
    case TTreeAction::MoveUp:
        MoveUp();
        break;
    case TTreeAction::MoveDown:
        MoveDown();
        break;
    case TTreeAction::AddChild:
        AddChildItem();
        break;
    case TTreeAction::AddAfter:
        AddItemAfter();
        break;
    case TTreeAction::AddTeam:
        AddTeam();
        break;
    case TTreeAction::DeleteAll:
        DeleteAll();
        break;
    case TTreeAction::Delete:
        DeleteSelectedItem();
        break;
    case TTreeAction::DeleteTeam:
        DeleteTeam();
        break;
    case TTreeAction::Duplicate:
        Duplicate();
        break;
    case TTreeAction::SetAsHuman:
        SetTeamToHuman();
        break;
    case TTreeAction::SetComment:
        SetComment();
        break;
    case TTreeAction::CenterScreen:
        CenterScreenOn();
        break;
    }
}

void TTreePanel::RefreshPopup() {
    ApplyPopup(RefreshTreePopup(document_.Mission(), popupMenu_));
}

void TTreePanel::ApplyPopup(const TPopupMenu& menu) {
    popupMenu_ = menu;
    const TImageList& icons = ImageList(TImageListId::PM);
    for (std::size_t i = 0; i < popupSlots_.size(); ++i) {
        const TPopupItem& def = menu[i];
        popupSlots_[i]->setText(Rs(def.Caption));
        popupSlots_[i]->setIcon(def.Icon >= 0 ? QIcon(QPixmap::fromImage(icons.Image(def.Icon)))
                                              : QIcon());
        popupSlots_[i]->setEnabled(def.Enabled);
    }
}

void TTreePanel::DocumentChanged(TDocumentChanges what) {
    if (!(what & (dcTree | dcMapObjects | dcSelection)))
        return;
    Guarded(u"Tree View Change"_s, [this, what] {
        if ((what & dcSelection) && !(what & dcMapObjects)) {
            SelectionChanged();
            return;
        }
        // A change of the mission redrew the map, which showed the tree's selection on it; the
        // popup's items follow the selected node (an edit may change what they offer). A change
        // of node texts alone (a redraw of the map writes them, one notification each outside
        // a batch) mostly leaves them as they are.
        const TPopupMenu menu = PopupMenuFor(document_.Mission(), tree_.Selected(), popupMenu_);
        if (menu != popupMenu_)
            ApplyPopup(menu);
    })();
}

void TTreePanel::SelectionChanged() {
    // The document has moved the map's selection marker already (which may centre the map on
    // it); the popup follows.
    if (!tree_.Selected()) {
        // The selection went with a deleted node (or the tree view was detached): the tree is
        // in the middle of that change, so no node is chosen and nothing redrawn here. The menu
        // offers what it offers without a node; the next refresh selects one again.
        ApplyPopup(PopupMenuFor(document_.Mission(), nullptr, popupMenu_));
        return;
    }
    RefreshPopup();
}

void TTreePanel::ShowSelectedNode() {
    if (const TTreeNode* node = tree_.Selected())
        treeView_->scrollTo(treeModel_->IndexOf(node));
}

} // namespace ulv
