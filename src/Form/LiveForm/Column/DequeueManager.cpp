/*
 * Hands out form cells by reuse identifier and takes them back, using three maps that share the
 * identifier as key: waiting cells, registered classes and held cells. An identifier is registered
 * first, then cells go round between dequeue and queue. A held entry takes precedence over the
 * pool in both directions, and the pool over building a new cell.
 */
#include "Form/LiveForm/Column/DequeueManager.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UITableViewCell.h"

namespace plexora {

DequeueManagerProtocol::~DequeueManagerProtocol() = default;

DequeueManager::DequeueManager() = default;
DequeueManager::~DequeueManager() = default;

void DequeueManager::register_(const std::optional<CellClass>& cellClass, const std::string& identifier,
                               bool hold) {
    if (cellClass) {
        // Indexing creates the pool entry as well as emptying it, and queueReusableCell() accepts
        // cells for an unheld identifier only if that entry exists.
        cellDequeueDictionary[identifier].clear();
        if (hold) {
            CellPtr cell = cellClass->make
                               ? cellClass->make(UIKit::UITableViewCellStyle::default_, identifier)
                               : nullptr;
            // A null cell is not stored as held, since dequeueReusableCell() returns a held entry
            // without checking it; erasing lets the pool and the class answer instead.
            if (cell)
                holdingCellDequeueDictionary[identifier] = std::move(cell);
            else
                holdingCellDequeueDictionary.erase(identifier);
        }
        classDequeueDictionary.insert_or_assign(identifier, *cellClass);
        return;
    }
    cellDequeueDictionary.erase(identifier);
    holdingCellDequeueDictionary.erase(identifier);
    classDequeueDictionary.erase(identifier);
}

void DequeueManager::queueReusableCell(const QueuePair& pair) {
    queueReusableCell(pair.cell, pair.reuseIdentifier);
}

void DequeueManager::queueReusableCells(const std::vector<QueuePair>& pairs) {
    for (const auto& pair : pairs) queueReusableCell(pair);
}

void DequeueManager::queueReusableCell(CellPtr cell, const std::string& identifier) {
    if (!cell) return;
    if (auto held = holdingCellDequeueDictionary.find(identifier);
        held != holdingCellDequeueDictionary.end()) {
        held->second = std::move(cell);
        return;
    }
    if (auto pool = cellDequeueDictionary.find(identifier); pool != cellDequeueDictionary.end())
        pool->second.push_back(std::move(cell));
}

DequeueManager::CellPtr DequeueManager::dequeueReusableCell(const std::string& identifier) {
    // The entry stays in the map, so two dequeues in a row give the same cell object.
    if (auto held = holdingCellDequeueDictionary.find(identifier); held != holdingCellDequeueDictionary.end())
        return held->second;
    if (auto pool = cellDequeueDictionary.find(identifier);
        pool != cellDequeueDictionary.end() && !pool->second.empty()) {
        // Moved out before the erase, which destroys the front slot and shifts the later cells
        // forward.
        CellPtr cell = std::move(pool->second.front());
        pool->second.erase(pool->second.begin());
        return cell;
    }
    if (auto registered = classDequeueDictionary.find(identifier);
        registered != classDequeueDictionary.end() && registered->second.make) {
        // The new cell is not recorded here; it enters the pool only once a caller queues it.
        return registered->second.make(UIKit::UITableViewCellStyle::default_, identifier);
    }
    // Asking for what was never registered is the caller's slip, not a
    // reason to stop the program: the caller shows a plain cell instead.
    RIRavaRodidirov::printOnDebug("DequeueManager: no cell registered for \"" + identifier + "\"");
    return nullptr;
}

}  // namespace plexora
