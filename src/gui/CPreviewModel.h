// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The rows of the preview before a conversion: one row per item that would
// change, in the order the job takes them. A table model, so that a list of a
// whole music library opens and scrolls as fast as a short one.

#include <vector>

#include <QAbstractTableModel>

#include "conversion/ConversionPlan.h"

namespace sorakin::gui {

class CPreviewModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kOldName, kNewName, kFolder, kTags, kColumnCount };

    // items: those the job would change or refuse (PlannedItem::Listed).
    explicit CPreviewModel(std::vector<conversion::PlannedItem> items, QObject* parent = nullptr);
    const std::vector<conversion::PlannedItem>& Items() const { return m_items; }
    std::size_t RefusedCount() const { return m_refused; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of one cell, as the list shows it.
    static QString CellText(const conversion::PlannedItem& item, int column);

private:
    std::vector<conversion::PlannedItem> m_items;
    std::size_t m_refused = 0;
};

} // namespace sorakin::gui
