// The FG-GML reader against files written in the survey's layout, and
// against zip archives of them made by Python's zipfile and the zip tool.

#include "survey/fgdem_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/io/files.h"
#include "survey/fgdem_xml.h"
#include "survey/zip_archive.h"
#include "support/shell.h"
#include "support/survey_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::DemXml;
using testing::demXml;
using testing::meshDem;
using testing::quote;
using testing::readBytes;
using testing::runShell;
using testing::supportScript;
using testing::TempDir;
using testing::writeBytes;

// The values of a model as texts, "nan" for no value.
std::vector<std::string> shown(const DemMesh& m) {
    // Texts rather than floats, because NaN compares unequal to itself and two vectors holding it
    // would never match. std::to_string gives six decimals, so expected values must be made from a
    // float in the same way.
    std::vector<std::string> texts;
    for (float v : m.values) texts.push_back(std::isnan(v) ? "nan" : std::to_string(v));
    return texts;
}

// Gives each test a fresh directory and the steps they share: write bytes to a file there, read
// one model back, collect the message of a refusal, and run a shell command that must succeed.
class FgdemFiles : public ::testing::Test {
protected:
    TempDir dir;

    // Returns the full path, so that a call can stand directly in the list of files to read. A
    // second write under the same name is meant to replace the first.
    std::string write(const std::string& name, const std::string& bytes) {
        writeBytes(dir.path(name), bytes);
        return dir.path(name);
    }
    DemMesh readOne(const std::string& bytes) {
        // Every call writes the same one.xml, so a test can read many variants in turn, and the
        // model's source names that file.
        const auto meshes = survey::readDemFiles({write("one.xml", bytes)}).meshes;
        EXPECT_EQ(meshes.size(), 1u);
        // EXPECT_EQ does not stop the function, so an empty result must be caught here before
        // front() is called on it.
        return meshes.empty() ? DemMesh{} : meshes.front();
    }
    // The English message of the refusal of a file, or "" when it was read.
    std::string refusal(const std::vector<std::string>& paths) {
        // Catches Error alone: an exception of another type leaves the helper and fails the test
        // by itself. Since "" means the files were read, callers compare with a text that is not
        // empty.
        try {
            survey::readDemFiles(paths);
        } catch (const Error& e) {
            return e.english();
        }
        return "";
    }
    void sh(const std::string& commandLine) {
        const auto r = runShell(commandLine);
        // ASSERT_EQ returns from sh and not from the test that called it, so after a failed
        // command the test goes on and later checks may fail as well.
        ASSERT_EQ(r.exitCode, 0) << commandLine << "\n" << r.err;
    }
};

TEST_F(FgdemFiles, AModelAsTheServiceWritesIt) {
    DemXml d;
    // Six tuples for a grid of 54 cells: the model is expected to hold just the tuples given, with
    // no filling up. The value -9999. means no height whatever the kind in front of it, as the
    // fourth and fifth tuples show, while an ordinary negative height such as -0.5 is kept.
    d.tuples = {"地表面,12.34", "表層面,-0.5", "データなし,-9999.", "地表面,-9999.", "海水面,-9999.", "内水面,3.5"};
    for (const char* lineEnd : {"\n", "\r\n"}) {
        d.lineEnd = lineEnd;
        const DemMesh m = readOne(demXml(d));
        EXPECT_EQ(m.type, "5mメッシュ（標高）");
        EXPECT_EQ(m.mesh, "53394600");
        EXPECT_EQ(m.datum, DemDatum::Jgd2011);
        EXPECT_EQ(m.south, 35.666666667);
        EXPECT_EQ(m.west, 139.75);
        EXPECT_EQ(m.north, 35.675);
        EXPECT_EQ(m.east, 139.7625);
        EXPECT_EQ(m.columns, 9);
        EXPECT_EQ(m.rows, 6);
        // An index into the grid counted row by row, here the start point "0 0".
        EXPECT_EQ(m.start, 0);
        EXPECT_EQ(shown(m), (std::vector<std::string>{std::to_string(12.34f), std::to_string(-0.5f), "nan", "nan",
                                                       "nan", std::to_string(3.5f)}));
        EXPECT_EQ(m.source, dir.path("one.xml"));
    }
}

TEST_F(FgdemFiles, TheStartPointAndTheDatumAsTheFileSaysThem) {
    struct Case {
        std::optional<std::string> startPoint;
        std::string srsName;
        long long start;
        DemDatum datum;
    };
    // The start is y * columns + x on the default grid of 9 columns: "3 1" gives 1 * 9 + 3 = 12
    // and "8 5" gives 5 * 9 + 8 = 53, the last cell. Without a start point it is 0.
    const Case cases[] = {
        {"3 1", "fguuid:jgd2011.bl", 12, DemDatum::Jgd2011},
        {std::nullopt, "fguuid:jgd2000.bl", 0, DemDatum::Jgd2000},
        {"8 5", "fguuid:jgd2024.bl", 53, DemDatum::Jgd2011},  // the 2024 revision kept JGD2011's coordinates
    };
    for (const Case& c : cases) {
        DemXml d;
        d.startPoint = c.startPoint;
        d.srsName = c.srsName;
        d.tuples = {"地表面,1"};
        const DemMesh m = readOne(demXml(d));
        EXPECT_EQ(m.start, c.start) << c.srsName;
        EXPECT_EQ(m.datum, c.datum) << c.srsName;
    }
}

// A 10 m file's worth of tuples passes the fixed buffer many times over,
// tuples cut at its edges; where the text needs the XML parser (a reference,
// a comment, a CDATA section) it reads the same values.
TEST_F(FgdemFiles, LargeFilesAndTextTheParserDecodesReadTheSameValues) {
    // The six-digit code makes a 10 m model. The lambda leaves out the cells where x * 7 + y is a
    // multiple of 97, beginning with (0, 0), so missing values are spread among the heights and a
    // shifted sequence would show.
    DemXml d = meshDem("533946", 400, 300, [](int x, int y) -> std::optional<double> {
        if ((x * 7 + y) % 97 == 0) return std::nullopt;
        return (x * 13 + y * 7) % 40000 / 10.0 - 50;
    });
    d.lineEnd = "\r\n";
    // The plain file's result is the reference for the odd ones below, so its size and one known
    // value are checked first. Index 1 is the cell (1, 0), whose height is 13 / 10 - 50 = -48.7.
    const std::vector<std::string> expected = shown(readOne(demXml(d)));
    ASSERT_EQ(expected.size(), 120000u);
    EXPECT_EQ(expected[1], std::to_string(static_cast<float>(13 / 10.0 - 50)));

    for (const auto& [at, text] : std::vector<std::pair<size_t, std::string>>{
             {100000, "地表面,&#x31;2.5"}, {110000, "地表面,12<!-- a comment -->.5"}, {119999, "<![CDATA[地表面,12.5]]>"}}) {
        // Each case starts from the untouched model, so just one tuple differs. The positions lie
        // far into the list, the last being its final tuple, so the plain text before them and
        // after them must still come out in its place.
        DemXml odd = d;
        odd.tuples[at] = text;
        std::vector<std::string> want = expected;
        // All three spellings decode to 12.5: the reference &#x31; is the digit 1, the comment
        // drops out between 12 and .5, and the CDATA section holds the tuple as it stands.
        want[at] = std::to_string(12.5f);
        EXPECT_EQ(shown(readOne(demXml(odd))), want) << text;
    }
}

TEST_F(FgdemFiles, BadFilesAreRefusedNamingTheFile) {
    // Builds a file from two good tuples after one change to its description. Both tuples are
    // present when the change runs, so it may overwrite tuples[0] or tuples[1].
    const auto with = [](auto change) {
        DemXml d;
        d.tuples = {"地表面,1", "地表面,2"};
        change(d);
        return demXml(d);
    };
    // The cut files are made from this text. The cut in the tuples falls five bytes into the
    // second one, where each of these characters takes three bytes in UTF-8, so it splits a
    // character too.
    const std::string good = with([](DemXml&) {});
    struct Case {
        const char* what;
        std::string bytes;
        std::string said;  // in the English message
    };
    const Case cases[] = {
        {"not XML", "x,y\n1,2\n", "not an XML file (line 1"},
        {"empty", "", "not an XML file"},
        {"a coastline file of the same service",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         "\n<Dataset xmlns=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema\" xmlns:gml=\"http://www.opengis.net/gml/3.2\">\n"
         "<Cstline gml:id=\"K1\"><type>海岸線</type></Cstline>\n</Dataset>\n",
         "not an FG-GML elevation model"},
        {"cut in the header", good.substr(0, good.find("<gml:high>")), "the file is cut short"},
        {"cut in the tuples", good.substr(0, good.find("地表面,2") + 5), "the file is cut short"},
        {"cut before the end", good.substr(0, good.size() - 5), "the file is cut short"},
        {"another sequenceRule", with([](DemXml& d) { d.order = "+y-x"; }), "is not Linear with order=\"+x-y\""},
        {"another sequence", with([](DemXml& d) { d.rule = "Boustrophedonic"; }), "is not Linear with order=\"+x-y\""},
        {"a tuple without a comma", with([](DemXml& d) { d.tuples[1] = "地表面 2"; }), "tuple 2 "},
        {"a tuple without a number", with([](DemXml& d) { d.tuples[0] = "地表面,-"; }), "tuple 1 \"地表面,-\" is not \"kind,number\""},
        {"more tuples than cells", with([](DemXml& d) { d.tuples.assign(55, "地表面,1"); }),
         "more tuples than the grid's 54 cells"},
        {"more tuples than cells from the start",
         with([](DemXml& d) {
             // Starting in the last of the six rows leaves 54 - 45 = 9 cells, so ten tuples are
             // one too many although the whole grid could hold them.
             d.startPoint = "0 5";
             d.tuples.assign(10, "地表面,1");
         }),
         "more than the 9 cells from the gml:startPoint on"},
        {"a start point outside", with([](DemXml& d) { d.startPoint = "9 0"; }), "lies outside the grid"},
        {"high below low", with([](DemXml& d) { d.low = "9 0"; }), "gml:high (8 5) lies below gml:low (9 0)"},
        {"a grid envelope of the whole 32-bit range",
         with([](DemXml& d) {
             // The side is high - low + 1 = 2147483647 + 2147483648 + 1 = 4294967296, which does
             // not fit in 32 bits, so the message shows the right count only if it is computed in
             // a wider type.
             d.low = "-2147483648 -2147483648";
             d.high = "2147483647 2147483647";
         }),
         "the grid envelope (gml:low -2147483648 -2147483648, gml:high 2147483647 2147483647) declares 4294967296 x "
         "4294967296 cells; an elevation model has at most 100000 on a side"},
        {"2^31 x 1 cells", with([](DemXml& d) { d.high = "2147483647 0"; }), "declares 2147483648 x 1 cells"},
        {"100001 x 1 cells", with([](DemXml& d) { d.high = "100000 0"; }), "declares 100001 x 1 cells"},
        {"corners swapped",
         with([](DemXml& d) { std::swap(d.lowerCorner, d.upperCorner); }),
         "are not the south-west and the north-east corner"},
        {"corner not in degrees", with([](DemXml& d) { d.lowerCorner = "35.6 x"; }), "is not \"latitude longitude\""},
        {"unknown srsName", with([](DemXml& d) { d.srsName = "fguuid:tokyo.bl"; }), "the srsName \"fguuid:tokyo.bl\""},
        {"Shift_JIS", with([](DemXml& d) { d.declaration = R"(<?xml version="1.0" encoding="Shift_JIS"?>)"; }),
         "the encoding \"Shift_JIS\""},
        {"UTF-16", "\xFF\xFE<\0?\0", "in UTF-16"},
        {"a document type", with([](DemXml& d) { d.declaration += "\n<!DOCTYPE Dataset [<!ENTITY a \"1\">]>"; }),
         "document type (DOCTYPE)"},
        {"an element in the tuple list", with([](DemXml& d) { d.tuples[1] = "<x/>"; }), "holds an element <x>"},
        {"no tuple list", [&] {
             std::string s = good;
             // The end tag has 16 characters and the 17th is its line feed, so the list goes out
             // as whole lines and the rest stays well-formed.
             const size_t a = s.find("<gml:tupleList>"), b = s.find("</gml:tupleList>") + 17;
             return s.erase(a, b - a);
         }(), "has no gml:tupleList"},
        // Line 44 counts the line ends of the tuples read around the parser.
        {"a bad end tag after the tuples", [&] {
             // The list opens on the 40th line of the text, the two tuples fill the next two and
             // its end tag the 43rd, which puts the damaged tag on the 44th.
             std::string s = good;
             return s.replace(s.find("</gml:DataBlock>"), 16, "</gml:DataBlok>");
         }(), "not well-formed XML (line 44,"},
    };
    for (const Case& c : cases) {
        const std::string path = write("bad.xml", c.bytes);
        const std::string said = refusal({path});
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        // Searching backwards from position 0 can match at the start alone, so this checks that
        // the message begins with the file's path.
        EXPECT_EQ(said.rfind(path + ": ", 0), 0u) << c.what << ": " << said;
    }
}

TEST_F(FgdemFiles, ArchivesOfPythonAndOfTheZipTool) {
    // Kept apart from dir, where the archives go, so that the zip tool packs the members without
    // finding its own output among them.
    TempDir files;
    const auto put = [&](const std::string& name, const std::string& bytes) {
        writeBytes(files.path(name), bytes);
        // The path comes back already quoted for the shell. It goes into the commands below as it
        // is; quoting it again would break it.
        return quote(files.path(name));
    };
    const auto one = [](const std::string& code, double height) {
        // Three by two cells, with heights rising by one to the east.
        return demXml(meshDem(code, 3, 2, [=](int x, int) -> std::optional<double> { return height + x; }));
    };
    const std::string a = put("FG-GML-5339-46-00-DEM5A-20161001.xml", one("53394600", 10));
    const std::string b = put("FG-GML-5339-46-01-DEM5A-20161001.xml", one("53394601", 20));
    const std::string other = put("FG-GML-5339-46-Cstline-20161001.xml",
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dataset><Cstline/></Dataset>\n");
    const std::string readme = put("readme.txt", "DEM5A\n");
    sh("mkdir -p " + quote(files.path("FG-GML-5339-46-DEM5A")) + " && cp " + a + " " + b + " " +
       quote(files.path("FG-GML-5339-46-DEM5A/")));
    const std::string python = "python3 " + supportScript("make_zip.py") + " ";
    // Two models beside an XML file without a DEM and a text file; the check for two meshes below
    // shows that the others are skipped without a refusal.
    sh(python + quote(dir.path("python.zip")) + " " + a + " " + b + " " + other + " " + readme);
    sh(python + quote(dir.path("stored.zip")) + " --stored " + a + " " + b);
    // Run from inside the folder, so that the entries get relative names; -r brings in the
    // subfolder with the two models.
    sh("cd " + quote(files.root().string()) + " && zip -q -9 -r " + quote(dir.path("zip-tool.zip")) + " FG-GML-5339-46-DEM5A " +
       "readme.txt");
    // Written to a pipe, the zip tool cannot go back to the local headers:
    // their sizes follow the data in descriptors.
    sh("cd " + quote(files.root().string()) + " && zip -q - FG-GML-5339-46-DEM5A/*.xml > " + quote(dir.path("streamed.zip")));
    // The models now lie two archives deep, the deepest level that is still opened.
    sh(python + quote(dir.path("nested.zip")) + " " + quote(dir.path("zip-tool.zip")));
    // An archive in an archive in an archive lies too deep: passed over, and said.
    sh(python + quote(dir.path("deep.zip")) + " " + quote(dir.path("nested.zip")));
    sh("cp " + quote(dir.path("nested.zip")) + " " + quote(dir.path("nested-copy.zip")));
    // Both nested.zip and its copy hold a zip-tool.zip that lies too deep, so two archives are
    // passed over and the model beside them is the one that is read.
    sh(python + quote(dir.path("deep-and-model.zip")) + " " + quote(dir.path("nested.zip")) + " " + a + " " +
       quote(dir.path("nested-copy.zip")));

    for (const char* archive : {"python.zip", "stored.zip", "zip-tool.zip", "streamed.zip", "nested.zip"}) {
        const auto meshes = survey::readDemFiles({dir.path(archive)}).meshes;
        ASSERT_EQ(meshes.size(), 2u) << archive;
        std::vector<std::string> codes = {meshes[0].mesh, meshes[1].mesh};
        // Sorted so that the test does not depend on the order in which an archive yields its
        // models.
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<std::string>{"53394600", "53394601"})) << archive;
        for (const DemMesh& m : meshes) {
            EXPECT_EQ(m.values.size(), 6u) << archive;
            EXPECT_EQ(m.source.rfind(dir.path(archive) + ":", 0), 0u) << m.source;
            EXPECT_NE(m.source.find("DEM5A-20161001.xml"), std::string::npos) << m.source;
        }
    }
    const std::string tooDeep = ":nested.zip:zip-tool.zip lies too deep and was not opened (archives are opened two "
                                "deep: an archive and the archives in it)";
    EXPECT_EQ(refusal({dir.path("deep.zip")}), dir.path("deep.zip") +
                                                   ": the archive holds no elevation model of the national survey (no "
                                                   "XML file with a DEM); " +
                                                   dir.path("deep.zip") + tooDeep);
    const survey::DemFiles deep = survey::readDemFiles({dir.path("deep-and-model.zip")});
    EXPECT_EQ(deep.meshes.size(), 1u);
    // The first archive passed over is named in full and the rest are counted, here one.
    EXPECT_EQ(deep.passedOver.english, dir.path("deep-and-model.zip") + ":nested.zip:zip-tool.zip and 1 other archive lie "
                                       "too deep and were not opened (archives are opened two deep: an archive and the "
                                       "archives in it); their models are not imported");
    const ImportResult withNote = survey::readDemMosaic({dir.path("deep-and-model.zip")}).read(1);
    ASSERT_EQ(withNote.notices.size(), 1u);
    EXPECT_EQ(withNote.notices[0], deep.passedOver);

    // A mosaic of an archive and a file beside it: the file's folder.
    const DemMosaic mosaic = survey::readDemMosaic({dir.path("python.zip")});
    // The two meshes are neighbours from west to east, three columns each, so the mosaic is 6
    // wide. The file name expected below starts with the six digits their codes share.
    EXPECT_EQ(mosaic.width(), 6);
    EXPECT_EQ(mosaic.read(1).filePath, dir.path("533946_DEM5m.ts2"));

    sh(python + quote(dir.path("no-dem.zip")) + " " + other + " " + readme);
    EXPECT_NE(refusal({dir.path("no-dem.zip")}).find("the archive holds no elevation model"), std::string::npos);
    const std::string whole = one("53394602", 1);
    // The last two lines take 18 bytes, so cutting 20 also breaks the end tag of the coverage.
    // Every tuple is still there, yet the file must be refused.
    const std::string cut = put("FG-GML-5339-46-02-DEM5A-20161001.xml", whole.substr(0, whole.size() - 20));
    sh(python + quote(dir.path("cut.zip")) + " " + a + " " + cut);
    const std::string said = refusal({dir.path("cut.zip")});
    EXPECT_NE(said.find(dir.path("cut.zip") + ":FG-GML-5339-46-02-DEM5A-20161001.xml: the file is cut short"),
              std::string::npos)
        << said;
    // The four bytes that open a zip entry, followed by plain text: a right beginning alone must
    // not pass as an archive.
    writeBytes(dir.path("not.zip"), "PK\x03\x04 this is no archive");
    EXPECT_NE(refusal({dir.path("not.zip")}).find("cannot read it as a zip archive"), std::string::npos);
}

// An entry that inflates to more than the limit is refused as it inflates,
// also when its headers say less; one whose headers say more is refused
// before a byte is inflated.
TEST_F(FgdemFiles, EntriesBeyondTheLimitAreRefused) {
    // ZipArchive is used directly in this test, so the entry need not be XML. Equal bytes compress
    // well, which gives a small archive with a large entry.
    const std::string big = write("big.xml", std::string(600000, ' '));
    sh("python3 " + supportScript("make_zip.py") + " " + quote(dir.path("big.zip")) + " " + quote(big));
    const std::string bytes = readBytes(dir.path("big.zip"));
    // The uncompressed size in the local header and in the central directory.
    const auto saying = [&](std::uint32_t size) {
        std::string patched = bytes;
        // In the zip format the uncompressed size lies 22 bytes into a local header, here at the
        // start of the file, and 24 bytes into a central directory header. It is stored low byte
        // first: 1000 becomes E8 03 00 00.
        for (size_t at : {size_t{22}, bytes.rfind("PK\x01\x02") + 24})
            for (int i = 0; i < 4; ++i) patched[at + static_cast<size_t>(i)] = static_cast<char>(size >> (8 * i));
        return patched;
    };
    writeBytes(dir.path("small.zip"), saying(1000));
    // 600 MB declared, above the limit of 512 MB, while the data still inflates to 600000 bytes:
    // the refusal can come from the header alone.
    writeBytes(dir.path("huge.zip"), saying(600u << 20));

    // The unpatched archive reads in full under the default limit, so the refusals below come from
    // the limit or from the patched sizes.
    EXPECT_EQ(survey::ZipArchive(dir.path("big.zip")).read(0).size(), 600000u);
    struct Case {
        const char* archive;
        std::uint64_t limit;
        std::string said;
    };
    const Case cases[] = {
        {"big.zip", 100000, "big.zip:big.xml: the entry inflates to more than 100000 bytes"},
        {"small.zip", 100000, "small.zip:big.xml: the entry inflates to more than 100000 bytes"},
        {"huge.zip", survey::LargestZipEntry, "huge.zip:big.xml: the entry inflates to more than 512 MB"},
    };
    for (const Case& c : cases) {
        try {
            survey::ZipArchive(dir.path(c.archive)).read(0, c.limit);
            // Reached only when read returns, that is, when the entry was not refused.
            ADD_FAILURE() << c.archive;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find(c.said), std::string::npos) << e.english();
        }
    }
}

}  // namespace
}  // namespace tessel2
