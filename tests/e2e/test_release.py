"""./release as a maintainer runs it: with a certificate (a throwaway CA's),
which signs every program file that ships, and without one; the checksums,
and the manifests of a winget package read back and followed under Wine."""

import hashlib
import os
import shutil
import subprocess
from pathlib import Path

import yaml

from harness import PROBE_EXE, PROJECT_VERSION, REPO, RUNS, SETUP_EXE, E2eCase, requires, sz
from test_installer import UNINSTALL_KEY, default_folder

SETUP_NAME = "lexidrop-setup-%s.exe" % PROJECT_VERSION
MANIFESTS = Path("winget", "manifests", "v", "Vintrel", "Lexidrop", PROJECT_VERSION)
URL = "https://downloads.vintrel.example/lexidrop/"


def sh(*args, cwd, env=None):
    return subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True, check=True)


def make_certificate(folder):
    """A CA and a code-signing certificate it issued, as sign.pfx with the
    password in pass.txt; returns the CA's certificate."""
    folder.mkdir(parents=True)
    (folder / "pass.txt").write_text("geheim\n")
    (folder / "ext.cnf").write_text("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature"
                                    "\nextendedKeyUsage=codeSigning\n")
    sh("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out",
       "ca.pem", "-days", "2", "-subj", "/CN=Lexidrop Test CA", "-addext",
       "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign", cwd=folder)
    sh("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", "sign.key", "-out", "sign.csr",
       "-subj", "/CN=Vintrel", cwd=folder)
    sh("openssl", "x509", "-req", "-in", "sign.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
       "-CAcreateserial", "-out", "sign.pem", "-days", "2", "-extfile", "ext.cnf", cwd=folder)
    sh("openssl", "pkcs12", "-export", "-out", "sign.pfx", "-inkey", "sign.key", "-in", "sign.pem",
       "-certfile", "ca.pem", "-passout", "file:pass.txt", cwd=folder)
    return folder / "ca.pem"


def release(dist, **settings):
    """./release into `dist`, with the environment's LEXIDROP_ settings
    replaced by `settings`; returns what it printed."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LEXIDROP_")}
    env.update(settings, LEXIDROP_DIST=str(dist))
    return sh(str(REPO / "release"), cwd=REPO, env=env).stdout


def verifies(program, ca):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", str(ca), "-in", str(program)],
                          capture_output=True).returncode == 0


@requires(PROBE_EXE, SETUP_EXE)
class Release(E2eCase):
    time_limit = 240

    @classmethod
    def setUpClass(cls):
        cls.work = RUNS / "release"
        shutil.rmtree(cls.work, ignore_errors=True)
        cls.ca = make_certificate(cls.work / "certificate")
        cls.signed = cls.work / "signed"
        cls.signed_said = release(
            cls.signed, LEXIDROP_SIGN_PKCS12=str(cls.work / "certificate" / "sign.pfx"),
            LEXIDROP_SIGN_PASSWORD_FILE=str(cls.work / "certificate" / "pass.txt"),
            LEXIDROP_RELEASE_URL=URL)
        cls.unsigned = cls.work / "unsigned"
        cls.unsigned_said = release(cls.unsigned)

    def test_a_certificate_signs_every_program_file_and_the_checksums_list_every_file(self):
        self.assertIn("signed with", self.signed_said)
        self.assertIn("unsigned: no certificate given", self.unsigned_said)
        for dist, signed in ((self.signed, True), (self.unsigned, False)):
            # The installer, and everything in it that Windows runs: both
            # programs, the uninstaller, the plug-ins it unpacks.
            unpacked = dist.parent / (dist.name + ".unpacked")
            sh("7z", "x", "-y", "-o%s" % unpacked, str(dist / SETUP_NAME), cwd=self.work)
            programs = [dist / SETUP_NAME, *sorted(unpacked.rglob("*.exe")),
                        *sorted(unpacked.rglob("*.dll"))]
            self.assertEqual(sorted(p.name for p in programs), sorted(
                [SETUP_NAME, "lexidrop-start.exe", "lexidrop-resident.exe", "uninstall.exe",
                 "System.dll", "nsDialogs.dll"]))
            for program in programs if signed else programs[:1]:
                self.assertEqual(verifies(program, self.ca), signed, program)

            written = sorted(str(p.relative_to(dist)) for p in dist.rglob("*")
                             if p.is_file() and p.name != "SHA256SUMS")
            listed = (dist / "SHA256SUMS").read_text().splitlines()
            self.assertEqual(sorted(line.split("  ", 1)[1] for line in listed), written)
            sh("sha256sum", "--check", "--strict", "SHA256SUMS", cwd=dist)

    def test_the_winget_manifests_describe_the_installer_and_its_switches_work(self):
        manifests = {}
        for path in sorted((self.signed / MANIFESTS).iterdir()):
            manifests[path.name] = yaml.safe_load(path.read_text(encoding="utf-8"))
        self.assertEqual(sorted(manifests), ["Vintrel.Lexidrop.installer.yaml",
                                             "Vintrel.Lexidrop.locale.de-DE.yaml",
                                             "Vintrel.Lexidrop.yaml"])
        version = manifests["Vintrel.Lexidrop.yaml"]
        installer = manifests["Vintrel.Lexidrop.installer.yaml"]
        locale = manifests["Vintrel.Lexidrop.locale.de-DE.yaml"]
        for manifest, kind in ((version, "version"), (installer, "installer"),
                               (locale, "defaultLocale")):
            self.assertEqual((manifest["PackageIdentifier"], manifest["PackageVersion"],
                              manifest["ManifestType"], manifest["ManifestVersion"]),
                             ("Vintrel.Lexidrop", PROJECT_VERSION, kind, "1.10.0"))
        self.assertEqual(version["DefaultLocale"], "de-DE")
        self.assertEqual((locale["PackageLocale"], locale["Publisher"], locale["PackageName"]),
                         ("de-DE", "Vintrel", "Lexidrop"))
        self.assertTrue(locale["License"] and locale["ShortDescription"])

        setup = (self.signed / SETUP_NAME).read_bytes()
        self.assertEqual(installer["Installers"], [{
            "Architecture": "x86", "InstallerUrl": URL + SETUP_NAME,
            "InstallerSha256": hashlib.sha256(setup).hexdigest().upper()}])
        self.assertEqual((installer["InstallerType"], installer["Scope"]), ("nullsoft", "user"))
        unsigned = yaml.safe_load((self.unsigned / MANIFESTS / "Vintrel.Lexidrop.installer.yaml")
                                  .read_text(encoding="utf-8"))
        self.assertIn("example.invalid", unsigned["Installers"][0]["InstallerUrl"])

        # What winget would do with them, under Wine: the silent switches
        # install the signed installer where asked, under the product code.
        session = self.session()
        folder = "C:\\Programme\\Lexidrop"
        switches = installer["InstallerSwitches"]
        result = session.run(self.signed / SETUP_NAME, switches["Silent"],
                             switches["InstallLocation"].replace("<INSTALLPATH>", folder))
        self.assertEqual(result.returncode, 0)
        self.assertTrue((session.unix_path(folder) / "lexidrop-start.exe").is_file())
        entry = session.reg_values(UNINSTALL_KEY.rsplit("\\", 1)[0] + "\\" +
                                   installer["ProductCode"])
        self.assertEqual(entry["InstallLocation"], sz(folder))
        self.assertEqual(entry["DisplayVersion"],
                         sz(installer["AppsAndFeaturesEntries"][0]["DisplayVersion"]))
        default = installer["InstallationMetadata"]["DefaultInstallLocation"]
        self.assertEqual(default.replace("%LOCALAPPDATA%", session.user_folder("AppData", "Local")),
                         default_folder(session))
