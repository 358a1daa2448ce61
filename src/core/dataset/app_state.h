#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/dataset/grid.h"
#include "core/dataset/grid_view.h"
#include "core/dataset/header.h"
#include "core/geo/georeference.h"
#include "core/geometry/normals.h"

namespace tessel2 {

// The one inside-test of a mask value: a cell lies inside when its value is
// at least 0; a negative value and NaN lie outside.
inline bool isInsideMask(float maskValue) { return maskValue >= 0; }

// What the commands share besides the grids, in four groups that keep the
// documented names, so that s.XCount and s.ReliefOpen read as they always
// have. Kept apart from the grids so that it is copied as one.

// The dataset: its header, the second header, the file it came from, whether
// it changed since, its mask's state and where its cells lie.
struct DatasetValues {
    // Dataset header (the first eight lines of its data file).
    std::string RegionName;
    std::string VariableName;
    std::string UnitName;
    std::int32_t HeaderFlag = 0;  // 0: File New or arbitrary resampling, 1: imported
    std::int32_t XCount = 0;
    std::int32_t YCount = 0;
    float XSizeKm = 0;
    float YSizeKm = 0;

    // Second header: a second file's header, or an operation result's names
    // (VariableName2, UnitName2) and counts (XCount2, YCount2).
    std::string RegionName2;
    std::string VariableName2;
    std::string UnitName2;
    std::int32_t HeaderFlag2 = 0;
    std::int32_t XCount2 = 0;
    std::int32_t YCount2 = 0;
    float XSizeKm2 = 0;
    float YSizeKm2 = 0;

    // File identity: the full path of the current data file and its last component.
    std::string FilePath;
    std::string FileTitle;

    // Whether the dataset changed since it was opened or saved, and whether
    // its mask is in force.
    bool Modified = false;
    bool MaskActive = false;

    // Where the dataset's cells lie, when an import or the data file's
    // sidecars told; saved beside every data file of the dataset's cells.
    std::optional<Georeference> Georef;
    // That of a resized result (XCount2 by YCount2), set by the resampling.
    std::optional<Georeference> Georef2;
};

// The windows open and what the commands tell each other (a dialog
// cancelled, a click awaited).
struct WindowFlags {
    bool DialogCancelled = false;
    bool DataViewOpen = false;
    bool PlaneMapOpen = false;
    bool ReliefOpen = false;
    bool SurfaceOpen = false;
    bool HistogramOpen = false;
    bool ScattergramOpen = false;
    bool PanoramaOpen = false;
    bool ProfileOpen = false;
    bool ClosingDataset = false;
    std::int32_t DataViewFocus = 0;  // 0 region, 1 variable, 2 unit, 3 X size, 4 Y size, 5 grid
    bool DistancePickMode = false;
};

// What the dialogs last accepted, proposed the next time they open.
struct DialogMemory {
    // Centres of the import windows, as last accepted in their dialogs.
    std::int32_t CenterLat = 0, CenterLon = 0;  // GTOPO30 and GLCC: whole degrees, negative south, west
    std::int32_t SrtmLatDeg = 0, SrtmLatMin = 0, SrtmLonDeg = 0, SrtmLonMin = 0;  // SRTM: positive

    // Operation parameters.
    double ConstantValue = 0;
    float DenominatorThreshold = 0;

    // Colour ranges.
    float RangeMin = 0, RangeMax = 0;
    float Range2Min = 0, Range2Max = 0;
    // The seven boxes of the dividing-value dialog; -99999 where a box was left empty.
    std::array<float, 7> DividerValues{-99999, -99999, -99999, -99999, -99999, -99999, -99999};

    // Histogram, scattergram and two-variable map parameters.
    float AxisXMin = 0, AxisXMax = 0;
    float AxisYMin = 0, AxisYMax = 0;
    float ClassWidth = 0;
    std::int32_t FreqLimit = 0;
    std::int32_t XDivisions = 0;
    std::int32_t YDivisions = 0;
    std::int32_t MaxFrequency = 0;
    // The Missing Value question's answer: negative values are missing.
    bool NegativeAsMissing = false;
};

// The 3-D views' parameters: the magnification, the eye, the light.
struct ViewParameters {
    float Magnification = 0;
    TVector3 Viewpoint;
    TVector3 ViewTarget;
    TVector3 LightVector;
    float FocalLength = 0;
    double MeanHeight = 0;
};

struct StateValues : DatasetValues, WindowFlags, DialogMemory, ViewParameters {};

// Everything the commands share: the three grids and the values above. The
// program has one instance; every test makes a fresh one.
struct AppState : StateValues {
    // The grids, allocated once for the life of the state.
    Grid Data;      // the dataset's values
    Grid WorkData;  // a second variable read from a file, or an operation's result
    Grid MaskData;  // inside where isInsideMask; honoured while MaskActive

    Header header() const;
    void setHeader(const Header& h);
    void setSecondHeader(const Header& h);

    // The full mask test: a cell takes part when no mask is in force or it lies inside.
    bool takesPart(int x, int y) const { return !MaskActive || insideMask(x, y); }
    // The value test: the cell lies inside the mask, whether or not the mask is in force.
    // A mask known to be all 0 has every cell inside and is not read.
    bool insideMask(int x, int y) const { return MaskData.knownZero() || isInsideMask(MaskData[x][y]); }

    // What a kernel reads: the dataset's cells, and the mask while it is in
    // force (a mask known to be all 0 keeps every cell and is not passed).
    GridView dataView() const { return {&Data, XCount, YCount}; }
    MaskView maskInForce() const { return {MaskActive && !MaskData.knownZero() ? &MaskData : nullptr}; }
    // What a picture shows of the mask: the cells inside MaskData, whether
    // or not the mask is in force (insideMask).
    MaskView maskAsDrawn() const { return {MaskData.knownZero() ? nullptr : &MaskData}; }
};

}  // namespace tessel2
