// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CPreviewModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

#include "messages/CTextTranslator.h"

namespace sorakin::gui {

namespace {

// Turns a list of planned items into the texts and colours of a table with four columns. The
// constructor takes the list and counts the refused items once; no method changes the rows
// afterwards, so the count stays right and no change signals are needed. A view asks for the size
// first and then calls data for a cell, which gets its text from CellText, so texts are built on
// demand and not kept. The items hold UTF-8 strings, which are converted to QString by their
// stated length.
QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The gap goes before each tag but the first: two changes read "(a)x -> y  (b)p -> q". An item
// without tag changes gives an empty cell.
QString TagsText(const conversion::PlannedItem& item) {
    QString text;
    for (const conversion::PlannedTag& tag : item.tags) {
        if (!text.isEmpty()) {
            text += QStringLiteral("  ");
        }
        text += QStringLiteral("(") + Text(tag.field) + QStringLiteral(")") + Text(tag.oldValue) +
                QStringLiteral(" -> ") + Text(tag.newValue);
    }
    return text;
}

} // namespace

CPreviewModel::CPreviewModel(std::vector<conversion::PlannedItem> items, QObject* parent)
    : QAbstractTableModel(parent), m_items(std::move(items)) {
    // Reads the member, as the parameter has been moved from by now.
    for (const conversion::PlannedItem& item : m_items) {
        if (item.kind == conversion::PlanKind::Refused) {
            ++m_refused;
        }
    }
}

// A valid parent is a cell, and Qt expects the cells of a table model to have no rows below them.
int CPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int CPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString CPreviewModel::CellText(const conversion::PlannedItem& item, int column) {
    switch (column) {
    case kOldName:
        // Without a folder the whole path stands in for the name, so that the row still tells
        // which item it is.
        return Text(item.folder.empty() ? conversion::Displayable(item.path) : item.oldName);
    case kNewName:
        switch (item.kind) {
        case conversion::PlanKind::Rename:
            return Text(item.newName);
        case conversion::PlanKind::Refused:
            return Text(messages::TranslateText(item.refusal));
        case conversion::PlanKind::SameName:
            return QCoreApplication::translate("Preview", "(変更なし)");
        }
        break;
    case kFolder:
        return Text(item.folder);
    case kTags:
        return TagsText(item);
    default:
        break;
    }
    return QString();
}

QVariant CPreviewModel::data(const QModelIndex& index, int role) const {
    // A valid index has no negative row, so only the upper end needs a check.
    if (!index.isValid() || index.row() >= static_cast<int>(m_items.size())) {
        return QVariant();
    }
    const conversion::PlannedItem& item = m_items[static_cast<std::size_t>(index.row())];
    // The tooltip repeats the cell, so that a text cut off by a narrow column can be read in full.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return CellText(item, index.column());
    }
    // Only the reason for the refusal turns red, not the whole row.
    if (role == Qt::ForegroundRole && item.kind == conversion::PlanKind::Refused && index.column() == kNewName) {
        return QBrush(QColor(0xc0, 0x00, 0x00));
    }
    return QVariant();
}

QVariant CPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        // For the row headers the base class supplies the row number, counted from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case kOldName:
        return QCoreApplication::translate("Preview", "変換前の名前");
    case kNewName:
        return QCoreApplication::translate("Preview", "変換後の名前");
    case kFolder:
        return QCoreApplication::translate("Preview", "フォルダ");
    case kTags:
        return QCoreApplication::translate("Preview", "タグ");
    default:
        break;
    }
    return QVariant();
}

} // namespace sorakin::gui
