#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// The cell network: one vector of cells ordered from upstream to downstream, an upstream margin
// cell in front of every headwater reach and one downstream margin cell behind the outlet, every
// cell linked to its neighbours, and the map from real cell IDs (positions) to user cell IDs.
class RegularRiverSystemProperties
{
public:
    // The cells of a system. The links are raw pointers into this storage, so it offers element
    // access and iteration but nothing that resizes it or replaces it as a whole.
    class CellVector
    {
    public:
        using Storage = std::vector<RiverReachProperties>;
        using value_type = Storage::value_type;
        using size_type = Storage::size_type;
        using difference_type = Storage::difference_type;
        using reference = Storage::reference;
        using const_reference = Storage::const_reference;
        using iterator = Storage::iterator;
        using const_iterator = Storage::const_iterator;
        using reverse_iterator = Storage::reverse_iterator;
        using const_reverse_iterator = Storage::const_reverse_iterator;

        CellVector(const CellVector&) = delete;
        CellVector& operator=(const CellVector&) = delete;

        reference at(size_type position) { return cells.at(position); }
        const_reference at(size_type position) const { return cells.at(position); }
        reference operator[](size_type position) { return cells[position]; }
        const_reference operator[](size_type position) const { return cells[position]; }
        reference front() { return cells.front(); }
        const_reference front() const { return cells.front(); }
        reference back() { return cells.back(); }
        const_reference back() const { return cells.back(); }

        iterator begin() noexcept { return cells.begin(); }
        const_iterator begin() const noexcept { return cells.begin(); }
        const_iterator cbegin() const noexcept { return cells.cbegin(); }
        iterator end() noexcept { return cells.end(); }
        const_iterator end() const noexcept { return cells.end(); }
        const_iterator cend() const noexcept { return cells.cend(); }
        reverse_iterator rbegin() noexcept { return cells.rbegin(); }
        const_reverse_iterator rbegin() const noexcept { return cells.rbegin(); }
        const_reverse_iterator crbegin() const noexcept { return cells.crbegin(); }
        reverse_iterator rend() noexcept { return cells.rend(); }
        const_reverse_iterator rend() const noexcept { return cells.rend(); }
        const_reverse_iterator crend() const noexcept { return cells.crend(); }

        bool empty() const noexcept { return cells.empty(); }
        size_type size() const noexcept { return cells.size(); }

        // Read-only view for operations that take a vector of cells.
        operator const Storage&() const noexcept { return cells; }

    private:
        friend class RegularRiverSystemProperties;

        CellVector() = default;
        CellVector(const Storage& other) : cells(other) {}
        CellVector(Storage&& other) noexcept : cells(std::move(other)) {}

        Storage cells;
    };

    // An empty system: no cells, empty map.
    RegularRiverSystemProperties();
    // Builds the network from cells that carry record cell IDs; the caller's cells are copied.
    explicit RegularRiverSystemProperties(const std::vector<RiverReachProperties>& cells);
    // The same, taking the given cells over (moved, not copied).
    explicit RegularRiverSystemProperties(std::vector<RiverReachProperties>&& cells);
    // Copies every cell and links the copies to the copy's own cells and map.
    RegularRiverSystemProperties(const RegularRiverSystemProperties& other);
    // Takes the cells over and links them to this map; the source is left empty.
    RegularRiverSystemProperties(RegularRiverSystemProperties&& other);
    // Replacing the cells of a system would leave pointers into them dangling elsewhere.
    RegularRiverSystemProperties& operator=(const RegularRiverSystemProperties&) = delete;
    RegularRiverSystemProperties& operator=(RegularRiverSystemProperties&&) = delete;
    virtual ~RegularRiverSystemProperties();

    // Margin cells cannot be reached this way.
    RiverReachProperties* getReachPropertiesPointerCorrespondingToUserCellID(int userCellID);
    const RiverReachProperties* getReachPropertiesConstPointerCorrespondingToUserCellID(int userCellID) const;

    // One value per cell, margin cells included, in real-cell-ID order.
    void setSingleRegularParameter(CombinerVariables::TypesOfRegularRiverReachProperties kind,
                                   const std::vector<double>& values);
    std::vector<double> extractSingleRegularParameter(CombinerVariables::TypesOfRegularRiverReachProperties kind) const;
    // The same into values, whose storage is reused.
    void extractSingleRegularParameter(CombinerVariables::TypesOfRegularRiverReachProperties kind, std::vector<double>& values) const;
    void setRegularCellParameters(const RegularRiverReachProperties& regularRiverReachProperties, int realCellID);

    // Gives up the cells in the network's order (links and IDs as they are), for a network built anew in
    // the same storage; the system is left empty.
    std::vector<RiverReachProperties> releaseCells();

    ConstructionVariables createConstructionVariables() const;
    // The record createConstructionVariables holds for one of the cells (not a margin cell).
    ConstructionVariables createConstructionVariablesOfCell(const RiverReachProperties& cell) const;

    // Filled by the construction and not changed afterwards: the lookups by user cell ID below go
    // through an inverse of it.
    std::map<int, int> cellIDMap;
    int numberOfCells;
    CellVector cellProperties;

private:
    // The work of the constructors from given cells; Cells is const (copied) or not (taken over).
    template <typename Cells>
    void buildNetwork(Cells& givenCells);
    // Rearranges given cells that are in the order of their IDs into the network's order within their own
    // storage, when it holds the network (`networkSize` cells): each reach at its place, a copy of it in
    // front of a headwater, a copy of the outlet behind all, every cell with its given record IDs. The
    // network is then built without a second vector of cells alive beside the given one. Otherwise
    // leaves the cells as given and returns false.
    static bool placeInGivenStorage(std::vector<RiverReachProperties>& givenCells,
                                    const std::vector<RiverReachProperties*>& ordered,
                                    const std::vector<bool>& headwater, std::size_t networkSize);
    // Points every cell at this map and its links at this system's own cells.
    void relinkCells();
    // The inverse of cellIDMap as (user cell ID, real cell ID), ascending in both: cells are ordered by
    // their IDs and repeated IDs are refused, so user cell IDs grow with the real cell IDs.
    void indexUserCellIDs();
    // The real cell ID of a user cell ID, as CellIDConversions finds it (the same result and failure),
    // by a binary search instead of a walk over the whole map, which made every lookup of all cells,
    // as building the network and binding its reach methods do, quadratic in the size of the network.
    int realCellIDOfUserCellID(int userCellID) const;

    std::vector<std::pair<int, int>> realCellIDsByUserCellID;
};

} // namespace Kavrino
