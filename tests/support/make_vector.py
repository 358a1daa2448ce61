#!/usr/bin/env python3
"""Writes vector files as GPS receivers and spreadsheets write them, for the
vector layer tests. Points are LON,LAT (degrees, WGS 84 unless an EPSG code
is given), written with every digit Python keeps.

usage: make_vector.py gpx OUT.gpx ITEM...
           ITEM: wpt=NAME@LON,LAT
                 rte=NAME@LON,LAT;LON,LAT...
                 trk=NAME@LON,LAT;LON,LAT...[|LON,LAT;...]  (| starts a segment)
       make_vector.py csv OUT.csv LONCOLUMN LATCOLUMN NAME@LON,LAT...
       make_vector.py geojson OUT.geojson EPSG|- NAME@LON,LAT...
"""
import json
import sys


def point(text):
    lon, lat = text.split(",")
    return float(lon), float(lat)


def named(item):
    name, points = item.split("@")
    return name, points


def gpx(out, items):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<gpx version="1.1" creator="make_vector.py" xmlns="http://www.topografix.com/GPX/1/1">']
    seconds = 0
    for item in items:
        kind, rest = item.split("=", 1)
        name, points = named(rest)
        if kind == "wpt":
            lon, lat = point(points)
            lines.append(f'<wpt lat="{lat!r}" lon="{lon!r}"><ele>100.0</ele><name>{name}</name></wpt>')
        elif kind == "rte":
            lines.append(f"<rte><name>{name}</name>")
            for p in points.split(";"):
                lon, lat = point(p)
                lines.append(f'<rtept lat="{lat!r}" lon="{lon!r}"></rtept>')
            lines.append("</rte>")
        elif kind == "trk":
            lines.append(f"<trk><name>{name}</name>")
            for segment in points.split("|"):
                lines.append("<trkseg>")
                for p in segment.split(";"):
                    lon, lat = point(p)
                    stamp = f"2024-05-01T{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}Z"
                    lines.append(f'<trkpt lat="{lat!r}" lon="{lon!r}"><ele>1000.0</ele><time>{stamp}</time></trkpt>')
                    seconds += 5
                lines.append("</trkseg>")
            lines.append("</trk>")
        else:
            sys.exit(f"unknown GPX item {item}")
    lines.append("</gpx>")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def csv(out, lon_column, lat_column, items):
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write(f"name,{lon_column},{lat_column}\r\n")
        for item in items:
            name, p = named(item)
            lon, lat = point(p)
            f.write(f"{name},{lon!r},{lat!r}\r\n")


def geojson(out, epsg, items):
    features = []
    for item in items:
        name, p = named(item)
        features.append({"type": "Feature", "properties": {"name": name},
                         "geometry": {"type": "Point", "coordinates": list(point(p))}})
    collection = {"type": "FeatureCollection", "features": features}
    if epsg != "-":
        collection["crs"] = {"type": "name", "properties": {"name": f"urn:ogc:def:crs:EPSG::{epsg}"}}
    with open(out, "w", encoding="utf-8") as f:
        json.dump(collection, f)


kind, out, *rest = sys.argv[1:]
if kind == "gpx":
    gpx(out, rest)
elif kind == "csv":
    csv(out, rest[0], rest[1], rest[2:])
elif kind == "geojson":
    geojson(out, rest[0], rest[1:])
else:
    sys.exit(__doc__)
