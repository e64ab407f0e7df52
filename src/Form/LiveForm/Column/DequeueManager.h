#pragma once
// The pool of field cells that the column tables of the regular layout take
// their cells from instead of the platform's table: a registered class per
// reuse identifier, cells handed back waiting first in first out, and held
// identifiers whose one live cell every dequeue returns (the web-view cells
// of rich text and notes fields). Main thread only; no lock.

#include "Form/Cells/FieldCellClass.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

// A cell with the identifier it is to be queued under.
class QueuePair {
public:
    QueuePair(std::shared_ptr<UIKit::UITableViewCell> cell, std::string reuseIdentifier)
        : cell(std::move(cell)), reuseIdentifier(std::move(reuseIdentifier)) {}
    std::shared_ptr<UIKit::UITableViewCell> cell;
    std::string reuseIdentifier;
};

class DequeueManager {
public:
    using CellPtr = std::shared_ptr<UIKit::UITableViewCell>;

    DequeueManager();
    virtual ~DequeueManager();

    std::unordered_map<std::string, std::vector<CellPtr>> cellDequeueDictionary;
    std::unordered_map<std::string, CellClass> classDequeueDictionary;
    std::unordered_map<std::string, CellPtr> holdingCellDequeueDictionary;

    // With a class: the identifier's pool empties, its class is set, and when
    // held a fresh cell becomes its one live cell. Without: all three go.
    virtual void register_(const std::optional<CellClass>& cellClass, const std::string& identifier,
                           bool hold);
    virtual void queueReusableCell(const QueuePair& pair);
    virtual void queueReusableCells(const std::vector<QueuePair>& pairs);
    // Hands a cell back: a held identifier takes it as its live cell, a
    // registered one pools it, an unknown one drops it.
    virtual void queueReusableCell(CellPtr cell, const std::string& identifier);
    // The held cell, else the oldest pooled one, else a new cell of the
    // registered class; none (and a debug line) for an identifier nobody
    // registered.
    virtual CellPtr dequeueReusableCell(const std::string& identifier);
};

// What a column view needs of the screen that owns the pool.
class DequeueManagerProtocol {
public:
    virtual ~DequeueManagerProtocol();
    virtual DequeueManager& dequeueManager() = 0;
};

}  // namespace plexora
