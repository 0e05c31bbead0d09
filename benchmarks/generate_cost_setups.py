#!/usr/bin/env python3
"""Writes the standard set-ups that the cost benchmark (kavrino_cost_benchmark) runs.

Two network shapes of N cells in all:
  chain  one branch of N - 1 cells into an outlet branch of one cell (a standard set-up always has an
         outlet branch besides the listed ones), so the water passes every cell in one line;
  tree   a full binary tree of 2^d - 1 branches (d >= 2, as many levels as keep five or more cells per
         branch), the outlet branch at its root.
Every branch is numbered below the branch it flows into. The physics is the same in every case: cells of
100 m, bed slopes of 1 % (outlet) to 3 % (head), widths of 10 m (outlet) to 5 m (head), 1.5 m of
alluvium, F gravel fractions from 2 mm to 25.6 cm, a flood of 1 to 2 m3/s entering at every source,
a short fixed span and no outputs (but the reach table, which the reader always writes into Output/).

Usage: generate_cost_setups.py FOLDER [--sizes 10,100,1000,10000] [--fractions 1,5,15]
                                      [--topologies chain,tree] [--span SECONDS]
Each case lands in FOLDER/<topology>-N<N>-F<F>/ (StandardInput.xml and its spreadsheet folders).
"""

import argparse
import math
import os

CELL_LENGTH_KM = 0.1
OUTLET_BED_ELEVATION_M = 500.0
ALLUVIUM_THICKNESS_M = 1.5
SOURCE_DISCHARGE_M3_PER_S = 1.0
LOWER_BOUNDARY_OF_FINEST_FRACTION_CM = 0.2
COARSEST_UPPER_BOUNDARY_CM = 25.6
# At most this long a step (s), so that the time loop, not the reading, dominates a run: 120 steps or more.
MAXIMUM_TIME_STEP_S = 30


def slope(position):
    """Bed slope at a relative position from the outlet (0) to the head (1)."""
    return 0.01 + 0.02 * position


def width(position):
    return 10.0 - 5.0 * position


class Branch:
    def __init__(self, number, downstream, cells, position):
        self.number = number
        self.downstream = downstream  # a Branch, None for the outlet branch
        self.cells = cells
        self.position = position  # 0 at the outlet, 1 at the sources
        self.upstream = []


def chain(cells):
    outlet = Branch(2, None, 1, 0.0)
    head = Branch(1, outlet, cells - 1, 1.0)
    outlet.upstream.append(head)
    return [head, outlet]


def tree(cells):
    levels = 2
    while (2 ** (levels + 1) - 1) * 5 <= cells:
        levels += 1
    count = 2 ** levels - 1
    if count > cells:
        raise SystemExit("a tree of %d branches needs at least %d cells" % (count, count))
    # Breadth-first index i (root 0, children 2i+1 and 2i+2) numbered count - i, so every branch is
    # numbered below the one it flows into.
    branches = []
    for i in range(count):
        level = int(math.log2(i + 1))
        share = cells // count + (1 if i < cells % count else 0)
        downstream = branches[(i - 1) // 2] if i > 0 else None
        branch = Branch(count - i, downstream, share, level / (levels - 1))
        if downstream is not None:
            downstream.upstream.append(branch)
        branches.append(branch)
    return branches


def sources(branches):
    return [b for b in branches if not b.upstream]


def cell_rows(branches):
    """Per branch: (kilometrage text, elevation, width) per cell, from upstream to downstream."""
    rows = {}
    top = {}  # branch -> (upstream kilometrage in cells, bed elevation of its first cell)

    def lay(branch):
        if branch.downstream is None:
            end_cells, end_elevation = 0, OUTLET_BED_ELEVATION_M
        else:
            end_cells, end_elevation = top[branch.downstream.number]
        s = slope(branch.position)
        w = width(branch.position)
        branch_rows = []
        elevation = end_elevation
        for k in range(1, branch.cells + 1):
            elevation += s * CELL_LENGTH_KM * 1000.0
            branch_rows.append(("%.1f" % ((end_cells + k) * CELL_LENGTH_KM), elevation, w))
        branch_rows.reverse()
        rows[branch.number] = branch_rows
        top[branch.number] = (end_cells + branch.cells, branch_rows[0][1])
        for up in branch.upstream:
            lay(up)

    outlet = [b for b in branches if b.downstream is None][0]
    lay(outlet)
    return rows


def chain_rows(branches):
    """The chain's slope and width change from cell to cell, head to outlet, as in the tree."""
    head, outlet = branches
    total = head.cells + outlet.cells
    rows = {}
    elevation = OUTLET_BED_ELEVATION_M
    cells = []
    for k in range(1, total + 1):
        position = (k - 1) / (total - 1)
        elevation += slope(position) * CELL_LENGTH_KM * 1000.0
        cells.append(("%.1f" % (k * CELL_LENGTH_KM), elevation, width(position)))
    cells.reverse()
    rows[head.number] = cells[: head.cells]
    rows[outlet.number] = cells[head.cells:]
    return rows


def mixture(fractions, centre):
    """Upper boundaries (cm) and abundances of a gravel mixture peaking at a relative size `centre`."""
    ratio = COARSEST_UPPER_BOUNDARY_CM / LOWER_BOUNDARY_OF_FINEST_FRACTION_CM
    upper = [LOWER_BOUNDARY_OF_FINEST_FRACTION_CM * ratio ** ((i + 1) / fractions) for i in range(fractions)]
    amounts = [math.exp(-(((i + 0.5) / fractions - centre) / 0.35) ** 2) for i in range(fractions)]
    return upper, amounts


def write_table(path, header, rows):
    with open(path, "w", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(str(v) for v in row) + "\n")


SETUP = """<?xml version="1.0" encoding="UTF-8"?>
<KAVRINO_StandardInput>
  <overallParameters>
    <lowerDiameterBoundaryForFinestFractionInCM>{lower}</lowerDiameterBoundaryForFinestFractionInCM>
    <currentTimeStepLengthInSeconds>1</currentTimeStepLengthInSeconds>
    <elapsedSeconds>0</elapsedSeconds>
    <finishSeconds>{span}</finishSeconds>
    <timeStepThresholdForTerminatingSimulation>1e-6</timeStepThresholdForTerminatingSimulation>
  </overallParameters>
  <riverSystemMethods>
    <waterFlowRouting>
      <realisationType>ImplicitKinematicWave</realisationType>
      <maximumTimeStep>{maximumStep}</maximumTimeStep>
      <checkForCourantFriedrichsLewy>true</checkForCourantFriedrichsLewy>
    </waterFlowRouting>
    <sedimentEnergySlopeCalculationMethod>
      <realisationType>ReducedEnergyslope</realisationType>
    </sedimentEnergySlopeCalculationMethod>
    <strataSorting>
      <realisationType>TwoLayerWithShearStressBasedUpdate</realisationType>
      <layerThicknessFactor>2</layerThicknessFactor>
    </strataSorting>
    <bedloadTransportEquations>
      <realisationType>RickenmannBedloadCapacityBasedOnTheta</realisationType>
    </bedloadTransportEquations>
    <tauCalculationMethod>
      <realisationType>EnergyslopeTauBasedOnFlowDepth</realisationType>
    </tauCalculationMethod>
  </riverSystemMethods>
  <outputMethods>
    <createStandardOutputs>false</createStandardOutputs>
    <notOutputSimulationSetup>true</notOutputSimulationSetup>
  </outputMethods>
</KAVRINO_StandardInput>
"""


def write_case(folder, topology, cells, fractions, span):
    branches = chain(cells) if topology == "chain" else tree(cells)
    rows = chain_rows(branches) if topology == "chain" else cell_rows(branches)
    case = os.path.join(folder, "%s-N%d-F%d" % (topology, cells, fractions))
    profile = os.path.join(case, "LongitudinalProfile")
    grains = os.path.join(case, "GrainSizeDistributions")
    inputs = os.path.join(case, "DischargeAndOtherInputs")
    for d in (profile, grains, inputs, os.path.join(case, "Output")):
        os.makedirs(d, exist_ok=True)

    listed = [b for b in branches if b.downstream is not None]
    write_table(os.path.join(profile, "BranchTopology.txt"), ["BranchIDs", "DownstreamBranchIDs"],
                [(b.number, b.downstream.number) for b in sorted(listed, key=lambda b: b.number)])
    for b in branches:
        write_table(os.path.join(profile, "Branch%dProfile.txt" % b.number),
                    ["KilometrageUpstreamDirected", "ElevationInM", "ChannelWidthInM", "AlluviumThicknessInM",
                     "StrataGrainSizeDistribution", "SurfaceLayerGrainSizeDistribution"],
                    [(km, "%.3f" % e, "%.2f" % w, ALLUVIUM_THICKNESS_M, "Subsurface", "Surface")
                     for km, e, w in rows[b.number]])
    for name, centre in (("Subsurface", 0.5), ("Surface", 0.62)):
        upper, amounts = mixture(fractions, centre)
        write_table(os.path.join(grains, name + ".txt"), ["GrainDiameterInCM", "NormalGrains"],
                    [("%.6g" % u, "%.6g" % a) for u, a in zip(upper, amounts)])
    q = SOURCE_DISCHARGE_M3_PER_S
    for b in sources(branches):
        write_table(os.path.join(inputs, "Branch%dDischarge.txt" % b.number), ["ElapsedSeconds", "DischargeInM3PerS"],
                    [(0, q), (span // 2, 2 * q), (span, q)])
    with open(os.path.join(case, "StandardInput.xml"), "w", newline="\n") as f:
        f.write(SETUP.format(lower=LOWER_BOUNDARY_OF_FINEST_FRACTION_CM, span=span, maximumStep=MAXIMUM_TIME_STEP_S))
    return case


def integers(text):
    return [int(t) for t in text.split(",") if t]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--sizes", type=integers, default=[10, 100, 1000, 10000])
    parser.add_argument("--fractions", type=integers, default=[1, 5, 15])
    parser.add_argument("--topologies", default="chain,tree")
    parser.add_argument("--span", type=int, default=3600, help="simulated seconds (default 3600)")
    arguments = parser.parse_args()
    for topology in arguments.topologies.split(","):
        if topology not in ("chain", "tree"):
            parser.error("unknown topology " + topology)
        for cells in arguments.sizes:
            if cells < 2:
                parser.error("a network needs at least two cells")
            for fractions in arguments.fractions:
                print(write_case(arguments.folder, topology, cells, fractions, arguments.span))


if __name__ == "__main__":
    main()
