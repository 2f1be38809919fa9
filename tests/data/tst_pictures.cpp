// The img folder: the image tool draws one picture per skill id and per profession, the cost
// icons and the window pictures, in the sizes the windows use and masked the way the list loader
// masks them; the staged program folders hold the data, the pictures and the sample builds.
#include "DataFiles.h"

#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <pugixml.hpp>

using namespace datafiles;

namespace {

struct TSkillInfo {
    QString Id;
    bool Elite = false;
};

} // namespace

class TstPictures : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FOut;
    QList<TSkillInfo> FSkills;
    QStringList FProfAbbrs;

    QString ImgPath(const QString &Name) const { return FOut.filePath(QStringLiteral("img/") + Name); }

private Q_SLOTS:
    void initTestCase()
    {
        const QString params = SourcePath(QStringLiteral("data/params.xml"));
        const QByteArray xml = ReadBytes(params);
        pugi::xml_document doc;
        QVERIFY(doc.load_buffer(xml.constData(), size_t(xml.size())));
        for (const pugi::xpath_node &n : doc.select_nodes("//skill"))
            FSkills.append({QString::fromUtf8(n.node().attribute("id").value()),
                            n.node().attribute("elite").as_int() > 0});
        for (const pugi::xpath_node &n : doc.select_nodes("//profession"))
            FProfAbbrs << QString::fromUtf8(n.node().attribute("abbr").value());
        QVERIFY(FSkills.size() > 1000);

        QVERIFY(FOut.isValid());
        const TRun run = RunTool(QStringLiteral("gen_img"), {params, FOut.filePath(QStringLiteral("img"))});
        QVERIFY2(run.Started, "tools/gen_img is not built");
        QVERIFY2(run.ExitCode == 0, qPrintable(run.Errors));
    }

    // Exactly one JPEG per skill id, each a 40 x 40 picture.
    void onePicturePerSkill()
    {
        QStringList expected;
        for (const TSkillInfo &s : std::as_const(FSkills))
            expected << s.Id + QStringLiteral(".jpg");
        expected.sort();
        QCOMPARE(FileNames(FOut.filePath(QStringLiteral("img")), {QStringLiteral("*.jpg")}), expected);
        for (const TSkillInfo &s : std::as_const(FSkills)) {
            QImageReader reader(ImgPath(s.Id + QStringLiteral(".jpg")));
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), QSize(40, 40));
        }
    }

    void pngPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const QString &abbr : std::as_const(FProfAbbrs))
            QTest::newRow(qPrintable(abbr)) << abbr + QStringLiteral(".png") << QSize(35, 35);
        for (const char *cost : {"adre", "ener", "cast", "rech", "eregen"}) {
            QTest::newRow(cost) << QLatin1String(cost) + QStringLiteral(".png") << QSize(16, 14);
            QTest::newRow(qPrintable(QLatin1String(cost) + QStringLiteral("40")))
                << QLatin1String(cost) + QStringLiteral("40.png") << QSize(40, 40);
        }
        QTest::newRow("trash") << QStringLiteral("trash.png") << QSize(40, 42);
        for (const char *button : {"folder", "rename", "add", "delete", "refresh", "bindump", "save",
                                   "exit", "ok", "cancel"})
            QTest::newRow(button) << QLatin1String(button) + QStringLiteral(".png") << QSize(16, 16);
    }

    // Each icon the windows load is there in its size. It names one transparent colour (a
    // palette with one fully transparent entry), which the image controls and lists both take
    // away; its bottom-left pixel, which a loader masks when no colour is named, is that colour
    // too, and no drawn pixel has it. The picture itself is drawn, not blank.
    void pngPictures()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QImage image(ImgPath(name));
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        int clear = 0;
        for (const QRgb entry : image.colorTable()) {
            QVERIFY(qAlpha(entry) == 0 || qAlpha(entry) == 255);
            clear += qAlpha(entry) == 0;
        }
        QCOMPARE(clear, 1);
        image = image.convertToFormat(QImage::Format_ARGB32);
        const QRgb corner = image.pixel(0, size.height() - 1);
        QCOMPARE(qAlpha(corner), 0);
        int transparent = 0, masked = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                transparent += qAlpha(c) == 0;
                masked += (c & 0xffffffu) == (corner & 0xffffffu);
                QVERIFY(qAlpha(c) == 0 || qAlpha(c) == 255);
            }
        QCOMPARE(masked, transparent);
        QVERIFY2(transparent < size.width() * size.height() * 9 / 10, "the picture is blank");
    }

    // A list masks a JPEG by its bottom-left pixel: every skill picture has a dark ring for it, and
    // no pixel inside the ring has the ring's colour, so no hole opens in the picture.
    void skillPicturesMaskOnlyTheirRing()
    {
        for (const TSkillInfo &s : std::as_const(FSkills)) {
            const QImage image =
                QImage(ImgPath(s.Id + QStringLiteral(".jpg"))).convertToFormat(QImage::Format_RGB32);
            const QRgb corner = image.pixel(0, 39);
            QVERIFY2(qRed(corner) < 32 && qGreen(corner) < 32 && qBlue(corner) < 32, qPrintable(s.Id));
            for (int y = 2; y < 38; ++y)
                for (int x = 2; x < 38; ++x)
                    QVERIFY2(image.pixel(x, y) != corner, qPrintable(s.Id));
        }
    }

    // An elite skill is framed in gold; other skills are not.
    void eliteSkillsAreFramed()
    {
        int elite = 0, plain = 0;
        for (const TSkillInfo &s : std::as_const(FSkills)) {
            const QImage image(ImgPath(s.Id + QStringLiteral(".jpg")));
            // The left frame halfway down, away from the initials: gold, with a dark line inside
            // it that sets it apart from a skill colour close to gold.
            const QColor c = image.pixelColor(2, 20);
            const bool gold = c.red() > 170 && c.green() > 120 && c.red() - c.blue() > 80;
            const bool line = qGray(image.pixel(4, 20)) < qGray(image.pixel(2, 20)) - 60;
            QVERIFY2((gold && line) == s.Elite, qPrintable(s.Id));
            (s.Elite ? elite : plain)++;
        }
        QVERIFY(elite > 0 && plain > 0);
    }

    // The tool stops with a message for a data file it cannot use.
    void toolRefusesBadData()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString missing = dir.filePath(QStringLiteral("none.xml"));
        TRun run = RunTool(QStringLiteral("gen_img"), {missing, dir.filePath(QStringLiteral("img"))});
        QVERIFY(run.Started);
        QVERIFY(run.ExitCode != 0);
        QVERIFY2(run.Errors.contains(QLatin1String("cannot read")), qPrintable(run.Errors));

        const QString bad = dir.filePath(QStringLiteral("bad.xml"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<params><skill id=\"05\" prof=\"W\" elite=\"0\"><name>A</name></skill></params>");
        file.close();
        run = RunTool(QStringLiteral("gen_img"), {bad, dir.filePath(QStringLiteral("img"))});
        QVERIFY(run.ExitCode != 0);
        QVERIFY2(run.Errors.contains(QLatin1String("'05'")), qPrintable(run.Errors));
    }

    void stagedFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("tarnwick") << QStringLiteral("tarnwick");
        QTest::newRow("tarnholm") << QStringLiteral("tarnholm");
    }

    // Each program folder holds the shipped params.xml, the sample builds (so the editor lists
    // them at its first start; build files added while trying the program may stand beside them)
    // and a complete img folder.
    void stagedFolders()
    {
        QFETCH(QString, folder);
        const QString staged = BuildPath(folder);
        QCOMPARE(ReadBytes(staged + QStringLiteral("/params.xml")),
                 ReadBytes(SourcePath(QStringLiteral("data/params.xml"))));
        const QString builds = SourcePath(QStringLiteral("data/builds"));
        const QStringList samples = FileNames(builds, {QStringLiteral("*.txt")});
        QVERIFY(!samples.isEmpty());
        for (const QString &name : samples) {
            QVERIFY2(QFile::exists(staged + "/" + name), qPrintable(name));
            QCOMPARE(ReadBytes(staged + "/" + name), ReadBytes(builds + "/" + name));
        }
        QCOMPARE(FileNames(staged + QStringLiteral("/img")),
                 FileNames(FOut.filePath(QStringLiteral("img"))));
    }
};

QTEST_GUILESS_MAIN(TstPictures)
#include "tst_pictures.moc"
