/*
 * Adds a search box above the materials tree that, on Enter, swaps the tree for a list of hits
 * from a MaterialsIndex; emptying the box or pressing Escape brings the tree back. Each hit item
 * keeps three things: plain text as its item text, an HTML form under a user role that HitDelegate
 * lays out with QTextDocument for both painting and sizing, and the material's path, which is
 * emitted as materialChosen when the hit is picked. An event filter on the box and the list routes
 * Escape, Enter and the Down arrow, and the busy icon in the box follows the index's
 * updatingChanged signal.
 */
#include "ui/common/search_pane.h"

#include "platform/paths.h"
#include "ui/common/materials_index.h"
#include "ui/common/widget_kit.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace ui {
namespace {

// Item data roles: the marked HTML that HitDelegate draws, and the file path sent with
// materialChosen.
constexpr int kHitHtmlRole = Qt::UserRole;
constexpr int kHitPathRole = Qt::UserRole + 1;

/// Draws a hit as its title in bold, its folder, and the snippet with the found words
/// marked. The snippet comes escaped from the index with its marks as <b> tags.
class HitDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The option is filled from the model, then its text is cleared so the style draws only
        // the background, selection and focus; the HTML is drawn over that.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.text.clear();
        QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        QTextDocument document;
        Prepare(document, option, index);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = option.palette;
        // Only the document's default text colour changes on a selected row; spans with their own
        // inline colour, such as the snippet marks, keep it.
        if (option.state & QStyle::State_Selected) {
            context.palette.setColor(QPalette::Text,
                                     option.palette.color(QPalette::HighlightedText));
        }
        painter->save();
        // The document draws from its own origin, so the painter moves to the item's top-left and
        // clips to the item's rectangle in those coordinates, which keeps long text from spilling
        // into the next rows.
        painter->translate(option.rect.topLeft());
        painter->setClipRect(option.rect.translated(-option.rect.topLeft()));
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QTextDocument document;
        Prepare(document, option, index);
        // The height is that of the document laid out at the same width paint uses, so each row
        // fits its wrapped text.
        return QSize(option.rect.width(), static_cast<int>(document.size().height()));
    }

private:
    static void Prepare(QTextDocument& document, const QStyleOptionViewItem& option,
                        const QModelIndex& index) {
        document.setDefaultFont(option.font);
        document.setDocumentMargin(4);
        // When the option has no width yet, a width of 260 is used for the layout instead.
        document.setTextWidth(option.rect.width() > 0 ? option.rect.width() : 260);
        document.setHtml(index.data(kHitHtmlRole).toString());
    }
};

// Title and folder are escaped here, so a title "A & B" becomes "<b>A &amp; B</b>"; the snippet is
// inserted as it comes, with only its marks rewritten.
QString HitHtml(const core::SearchHit& hit) {
    QString html = QStringLiteral("<b>%1</b>").arg(FromUtf8(hit.title).toHtmlEscaped());
    if (!hit.folder.empty()) {
        html += QStringLiteral("<br><i>%1</i>").arg(FromUtf8(hit.folder).toHtmlEscaped());
    }
    if (!hit.snippet.empty()) {
        // Found words stand out in the colour of a marker pen, dark on a selected hit too.
        QString snippet = FromUtf8(hit.snippet);
        // Every "<b>" gains an opening span and every "</b>" a closing one, so "<b>word</b>"
        // becomes a span with the marker colours around "<b>word</b>". The inline black text is
        // why a selected row keeps the marks dark.
        snippet.replace(
            QStringLiteral("<b>"),
            QStringLiteral("<span style=\"background-color:#ffe066; color:#000000\"><b>"));
        snippet.replace(QStringLiteral("</b>"), QStringLiteral("</b></span>"));
        html += QStringLiteral("<br><small>%1</small>").arg(snippet);
    }
    return html;
}

} // namespace

SearchPane::SearchPane(MaterialsIndex& index, QWidget* tree, QWidget* parent)
    : QWidget(parent), index_(index), tree_(tree) {
    const QString searchName = QStringLiteral("Поиск по материалам");
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("SearchBox"));
    box_->setAccessibleName(searchName);
    box_->setPlaceholderText(searchName);
    box_->setClearButtonEnabled(true);
    // The busy action is an icon at the trailing end of the box, hidden until the index reports
    // that it is updating.
    busy_ = box_->addAction(style()->standardIcon(QStyle::SP_BrowserReload),
                            QLineEdit::TrailingPosition);
    busy_->setObjectName(QStringLiteral("SearchBusy"));
    busy_->setToolTip(QStringLiteral("Материалы читаются для поиска"));
    busy_->setVisible(false);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("SearchHeading"));
    // Plain text, so the heading's words are never read as markup.
    heading_->setTextFormat(Qt::PlainText);
    SetBold(heading_);
    hits_ = new QListWidget(this);
    hits_->setObjectName(QStringLiteral("SearchHits"));
    hits_->setAccessibleName(QStringLiteral("Результаты поиска"));
    hits_->setItemDelegate(new HitDelegate(hits_));
    hits_->setWordWrap(true);
    hits_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    heading_->setBuddy(hits_);
    heading_->hide();
    hits_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    layout->addWidget(heading_);
    layout->addWidget(hits_, 1);

    connect(box_, &QLineEdit::returnPressed, this, &SearchPane::Search);
    // Typing never searches, since only returnPressed does; this handler just brings the tree back
    // once the text is empty or only spaces.
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty()) {
            ShowTree();
        }
    });
    // Enter and a double click, as in the tree; not the style's activation, which on some
    // desktops comes with a single click.
    connect(hits_, &QListWidget::itemDoubleClicked, this, &SearchPane::Choose);
    connect(&index_, &MaterialsIndex::updatingChanged, this, &SearchPane::ShowUpdating);
    box_->installEventFilter(this);
    hits_->installEventFilter(this);
    // The signal reports changes only, so the icon is set once from the index's present state.
    ShowUpdating(index_.Updating());
}

void SearchPane::showEvent(QShowEvent* event) {
    // The index is brought up to date soon after the first role window shows, or at the
    // first search if that comes sooner; the box works before it is done, on what is
    // indexed so far.
    QWidget::showEvent(event);
    index_.UpdateOnceSoon();
}

void SearchPane::Search() {
    // The query is trimmed; a blank query behaves like emptying the box.
    const QString query = box_->text().trimmed();
    if (query.isEmpty()) {
        ShowTree();
        return;
    }
    // Materials added or changed since the last look are picked up for the next search.
    index_.UpdateOnce();
    if (!index_.Updating()) {
        index_.Update();
    }
    // Earlier hits are removed first, so pressing Enter again does not pile up items.
    hits_->clear();
    for (const core::SearchHit& hit : index_.Find(query)) {
        auto* item = new QListWidgetItem(hits_);
        // The plain text is what a screen reader says; the delegate draws the marked form.
        const QString html = HitHtml(hit);
        item->setText(QTextDocumentFragment::fromHtml(html).toPlainText());
        item->setData(kHitHtmlRole, html);
        item->setData(kHitPathRole, platform::ToQString(hit.file));
    }
    // When the index is not available the heading says so, whatever the hit count.
    if (!index_.Available()) {
        heading_->setText(QStringLiteral("Поиск недоступен: модуль поиска не найден."));
    } else {
        heading_->setText(hits_->count() ? QStringLiteral("Результаты поиска")
                                         : QStringLiteral("Ничего не найдено"));
    }
    // The tree is hidden even with no hits; then only the heading shows and the list stays hidden.
    tree_->hide();
    heading_->show();
    hits_->setVisible(hits_->count() > 0);
    if (hits_->count()) {
        // The first hit is made current so that Enter, after Down moves focus into the list, picks
        // it at once.
        hits_->setCurrentRow(0);
    }
}

void SearchPane::ShowTree() {
    // Clearing the box fires textChanged with an empty text, whose handler calls ShowTree again;
    // that second call finds the box empty and does the hiding below.
    if (!box_->text().isEmpty()) {
        box_->clear(); // comes back here through textChanged
        return;
    }
    heading_->hide();
    hits_->hide();
    // The hidden list is emptied as well, so no stale item can be chosen later.
    hits_->clear();
    tree_->show();
}

void SearchPane::Choose(QListWidgetItem* item) {
    // item is null when Enter is pressed in a list with no current item; nothing is emitted then.
    if (item) {
        emit materialChosen(item->data(kHitPathRole).toString());
    }
}

// While updating, the box's tooltip repeats the busy icon's; otherwise it is cleared.
void SearchPane::ShowUpdating(bool updating) {
    busy_->setVisible(updating);
    box_->setToolTip(updating ? busy_->toolTip() : QString());
}

bool SearchPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape && (watched == box_ || watched == hits_)) {
            // The list's focus is read before ShowTree hides it, since a hidden widget gives up
            // the focus; the box then takes it so the keyboard user stays in the search.
            const bool hadFocus = hits_->hasFocus();
            ShowTree();
            if (hadFocus) {
                box_->setFocus();
            }
            // Returning true consumes Escape so it goes no further than the pane.
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == hits_) {
            Choose(hits_->currentItem());
            return true;
        }
        // Down moves from the box into the list only while hits are visible; otherwise the box
        // handles it as usual.
        if (key == Qt::Key_Down && watched == box_ && hits_->isVisible()) {
            hits_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
