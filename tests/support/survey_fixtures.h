#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tessel2::testing {

// Files of the national survey's current downloads, written by the tests in
// the survey's own layout.

// One FG-GML elevation model file (基盤地図情報 数値標高モデル) as the download
// service writes it: the XML declaration, the Dataset element with its
// namespaces, the DEM with its fid, dates, type and mesh, then the coverage
// (envelope, grid, tuple list, sequence rule and start point), one element
// per line. The defaults are those of a 5 m file of the 3rd mesh 53394600 cut
// down to 9 x 6 cells.
struct DemXml {
    std::string mesh = "53394600";
    std::string type = "5mメッシュ（標高）";
    std::string srsName = "fguuid:jgd2011.bl";
    std::string lowerCorner = "35.666666667 139.75", upperCorner = "35.675 139.7625";
    std::string low = "0 0", high = "8 5";
    std::string order = "+x-y", rule = "Linear";
    std::optional<std::string> startPoint = "0 0";
    std::vector<std::string> tuples;  // "kind,value"
    std::string lineEnd = "\n";        // the service's files end lines in LF; CR LF is read too
    std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
};

inline std::string demXml(const DemXml& d) {
    std::vector<std::string> lines = {
        d.declaration,
        R"(<Dataset xsi:schemaLocation="http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema FGD_GMLSchema.xsd" )"
        R"(xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
        R"(xmlns:xlink="http://www.w3.org/1999/xlink" xmlns="http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema" gml:id="Dataset1">)",
        "<gml:description>基盤地図情報メタデータ ID=fmdid:15-3101</gml:description>",
        "<gml:name>基盤地図情報ダウンロードデータ（GML版）</gml:name>",
        R"(<DEM gml:id="DEM001">)",
        "<fid>fgoid:10-00100-15-60101-" + d.mesh + "</fid>",
        R"(<lfSpanFr gml:id="DEM001-1">)",
        "<gml:timePosition>2016-10-01</gml:timePosition>",
        "</lfSpanFr>",
        R"(<devDate gml:id="DEM001-2">)",
        "<gml:timePosition>2016-10-01</gml:timePosition>",
        "</devDate>",
        "<orgGILvl>0</orgGILvl>",
        "<orgMDId>H23G0003</orgMDId>",
        "<type>" + d.type + "</type>",
        "<mesh>" + d.mesh + "</mesh>",
        R"(<coverage gml:id="DEM001-3">)",
        "<gml:boundedBy>",
        "<gml:Envelope srsName=\"" + d.srsName + "\">",
        "<gml:lowerCorner>" + d.lowerCorner + "</gml:lowerCorner>",
        "<gml:upperCorner>" + d.upperCorner + "</gml:upperCorner>",
        "</gml:Envelope>",
        "</gml:boundedBy>",
        "<gml:gridDomain>",
        R"(<gml:Grid dimension="2" gml:id="DEM001-4">)",
        "<gml:limits>",
        "<gml:GridEnvelope>",
        "<gml:low>" + d.low + "</gml:low>",
        "<gml:high>" + d.high + "</gml:high>",
        "</gml:GridEnvelope>",
        "</gml:limits>",
        "<gml:axisLabels>x y</gml:axisLabels>",
        "</gml:Grid>",
        "</gml:gridDomain>",
        "<gml:rangeSet>",
        "<gml:DataBlock>",
        "<gml:rangeParameters>",
        R"(<gml:QuantityList uom="DEM構成点"></gml:QuantityList>)",
        "</gml:rangeParameters>",
        "<gml:tupleList>",
    };
    lines.insert(lines.end(), d.tuples.begin(), d.tuples.end());
    const std::vector<std::string> tail = {
        "</gml:tupleList>",
        "</gml:DataBlock>",
        "</gml:rangeSet>",
        "<gml:coverageFunction>",
        "<gml:GridFunction>",
        "<gml:sequenceRule order=\"" + d.order + "\">" + d.rule + "</gml:sequenceRule>",
    };
    lines.insert(lines.end(), tail.begin(), tail.end());
    if (d.startPoint) lines.push_back("<gml:startPoint>" + *d.startPoint + "</gml:startPoint>");
    for (const char* line : {"</gml:GridFunction>", "</gml:coverageFunction>", "</coverage>", "</DEM>", "</Dataset>"})
        lines.push_back(line);
    std::string text;
    for (const std::string& line : lines) text += line + d.lineEnd;
    return text;
}

// A number as the envelopes print it: at most nine decimals, no trailing zeros.
inline std::string envelopeNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The south-west corner of a mesh code in degrees: 1st mesh "pquv" (40' by
// 1 degree), 2nd mesh digits (5' by 7.5'), 3rd mesh digits (30" by 45").
struct MeshCorner {
    double lat = 0, lon = 0, height = 0, width = 0;  // degrees
};
inline MeshCorner meshCorner(const std::string& code) {
    const auto digit = [&](size_t i) { return code[i] - '0'; };
    MeshCorner c{(digit(0) * 10 + digit(1)) / 1.5, 100.0 + digit(2) * 10 + digit(3), 2 / 3.0, 1};
    if (code.size() >= 6) {
        c.lat += digit(4) * 5 / 60.0;
        c.lon += digit(5) * 7.5 / 60.0;
        c.height = 5 / 60.0;
        c.width = 7.5 / 60.0;
    }
    if (code.size() >= 8) {
        c.lat += digit(6) * 30 / 3600.0;
        c.lon += digit(7) * 45 / 3600.0;
        c.height = 30 / 3600.0;
        c.width = 45 / 3600.0;
    }
    return c;
}

// A model of `columns` x `rows` cells of the mesh: its envelope and grid
// envelope, and tuples of `value(x, y)` (from 0 at the north-west cell) with
// the kind 地表面, or "データなし,-9999." where it gives nothing.
template <typename Value>
DemXml meshDem(const std::string& code, int columns, int rows, Value value) {
    const MeshCorner c = meshCorner(code);
    DemXml d;
    d.mesh = code;
    d.type = code.size() == 6 ? "10mメッシュ（標高）" : "5mメッシュ（標高）";
    d.lowerCorner = envelopeNumber(c.lat) + " " + envelopeNumber(c.lon);
    d.upperCorner = envelopeNumber(c.lat + c.height) + " " + envelopeNumber(c.lon + c.width);
    d.high = std::to_string(columns - 1) + " " + std::to_string(rows - 1);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const std::optional<double> v = value(x, y);
            char text[40];
            if (v) std::snprintf(text, sizeof text, "地表面,%.2f", *v);
            d.tuples.push_back(v ? std::string(text) : "データなし,-9999.");
        }
    return d;
}

// The colour of a height in hundredths of a metre, as the tiles encode it.
struct TileColour {
    std::uint8_t r, g, b;
};
inline TileColour tileColour(long hundredths) {
    const auto x = static_cast<std::uint32_t>(hundredths < 0 ? hundredths + (1L << 24) : hundredths);
    return {static_cast<std::uint8_t>(x >> 16), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x)};
}

}  // namespace tessel2::testing
