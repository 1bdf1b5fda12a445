"""./release as a maintainer runs it: with a certificate (a throwaway CA's),
which signs every program file that ships, and without one; the checksums
and the winget manifests read back."""

import hashlib
import os
import shutil
import subprocess
from pathlib import Path

import yaml

from harness import PROBE_EXE, PROJECT_VERSION, REPO, RUNS, SETUP_EXE, E2eCase, requires
from test_installer import UNINSTALL_KEY

SETUP_NAME = "lexidrop-setup-%s.exe" % PROJECT_VERSION
MANIFESTS = Path("winget", "manifests", "v", "Vintrel", "Lexidrop", PROJECT_VERSION)
URL = "https://downloads.vintrel.example/lexidrop/"


def sh(*args, cwd, env=None):
    return subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True, check=True)


def release(dist, **settings):
    """./release into `dist` with these LEXIDROP_ settings alone; what it said."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LEXIDROP_")}
    return sh(str(REPO / "release"), cwd=REPO, env=dict(env, LEXIDROP_DIST=str(dist), **settings))


@requires(PROBE_EXE, SETUP_EXE)
class Release(E2eCase):
    time_limit = 240

    @classmethod
    def setUpClass(cls):
        cls.work = RUNS / "release"
        shutil.rmtree(cls.work, ignore_errors=True)
        ca = cls.work / "ca"
        ca.mkdir(parents=True)
        (ca / "ext").write_text("keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n")
        for command in ("req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 "
                        "-subj /CN=Test-CA -addext basicConstraints=critical,CA:TRUE",
                        "req -newkey rsa:2048 -nodes -keyout key -out csr -subj /CN=Vintrel",
                        "x509 -req -in csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
                        "-extfile ext -out cert",
                        "pkcs12 -export -inkey key -in cert -certfile ca.pem -passout pass:geheim "
                        "-out sign.pfx"):
            sh("openssl", *command.split(), cwd=ca)
        (ca / "pass").write_text("geheim\n")
        cls.ca = ca / "ca.pem"
        cls.signed, cls.unsigned = cls.work / "signed", cls.work / "unsigned"
        cls.said = {
            True: release(cls.signed, LEXIDROP_SIGN_PKCS12=str(ca / "sign.pfx"),
                          LEXIDROP_SIGN_PASSWORD_FILE=str(ca / "pass"),
                          LEXIDROP_RELEASE_URL=URL).stdout,
            False: release(cls.unsigned).stdout}

    def test_a_certificate_signs_every_program_file_and_the_checksums_list_every_file(self):
        for dist, signed in ((self.signed, True), (self.unsigned, False)):
            self.assertIn("signed with" if signed else "unsigned: no certificate", self.said[signed])
            # The installer, and all in it that Windows runs: both programs,
            # the uninstaller, the plug-ins it unpacks.
            unpacked = dist.with_name(dist.name + ".unpacked")
            sh("7z", "x", "-y", "-o%s" % unpacked, str(dist / SETUP_NAME), cwd=self.work)
            programs = [dist / SETUP_NAME, *unpacked.rglob("*.exe"), *unpacked.rglob("*.dll")]
            self.assertEqual(sorted(p.name for p in programs), sorted([
                SETUP_NAME, "System.dll", "lexidrop-resident.exe", "lexidrop-start.exe",
                "nsDialogs.dll", "uninstall.exe"]))
            for program in programs if signed else programs[:1]:
                verify = subprocess.run(["osslsigncode", "verify", "-CAfile", str(self.ca),
                                         "-in", str(program)], capture_output=True)
                self.assertEqual(verify.returncode == 0, signed, program)

            listed = [line.split("  ", 1)[1] for line in
                      (dist / "SHA256SUMS").read_text().splitlines()]
            self.assertEqual(sorted(listed), sorted(str(p.relative_to(dist)) for p in dist.rglob("*")
                                                    if p.is_file() and p.name != "SHA256SUMS"))
            sh("sha256sum", "--check", "--strict", "SHA256SUMS", cwd=dist)

    def test_the_winget_manifests_describe_the_installer(self):
        read = {p.name.split(".", 2)[-1]: yaml.safe_load(p.read_text(encoding="utf-8"))
                for p in (self.signed / MANIFESTS).iterdir()}
        self.assertEqual(sorted(read), ["installer.yaml", "locale.de-DE.yaml", "yaml"])
        version, installer, locale = read["yaml"], read["installer.yaml"], read["locale.de-DE.yaml"]
        for manifest, kind in ((version, "version"), (installer, "installer"),
                               (locale, "defaultLocale")):
            self.assertEqual((manifest["PackageIdentifier"], manifest["PackageVersion"],
                              manifest["ManifestType"], manifest["ManifestVersion"]),
                             ("Vintrel.Lexidrop", PROJECT_VERSION, kind, "1.10.0"))
        self.assertEqual((version["DefaultLocale"], locale["PackageLocale"], locale["Publisher"],
                          locale["PackageName"]), ("de-DE", "de-DE", "Vintrel", "Lexidrop"))
        self.assertTrue(locale["License"] and locale["ShortDescription"])
        self.assertEqual((installer["InstallerType"], installer["Scope"], installer["Installers"]),
                         ("nullsoft", "user", [{
                             "Architecture": "x86", "InstallerUrl": URL + SETUP_NAME,
                             "InstallerSha256": hashlib.sha256(
                                 (self.signed / SETUP_NAME).read_bytes()).hexdigest().upper()}]))
        self.assertIn("example.invalid", (self.unsigned / MANIFESTS /
                                          "Vintrel.Lexidrop.installer.yaml").read_text())
        # The switches and the product code the installer really has.
        self.assertEqual((installer["InstallerSwitches"], installer["ProductCode"]), (
            {"Silent": "/S", "SilentWithProgress": "/S", "InstallLocation": "/D=<INSTALLPATH>"},
            UNINSTALL_KEY.rsplit("\\", 1)[1]))
        self.assertEqual(installer["InstallationMetadata"]["DefaultInstallLocation"],
                         "%LOCALAPPDATA%\\Programs\\Lexidrop")
