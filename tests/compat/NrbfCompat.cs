// The reference side of the save file compatibility tests: the game's record classes as the .NET
// build defined them, written and read with BinaryFormatter.
//
//   mono Assembly-CSharp.exe write DIR   writes the fixture files into DIR
//   mono Assembly-CSharp.exe check DIR   reads the fixture files from DIR and checks every member
//   mono Assembly-CSharp.exe probe DIR   writes probe.dat (a seed for the reader's own tests)
//
// The program must be compiled as the assembly "Assembly-CSharp" (the library name our writer puts
// in the files), so that BinaryFormatter resolves our files' classes to the ones below. The
// fixture values here and in CompatFixtures.cpp are the same, value for value.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public enum COLORTANK {
  BLUE, RED, GREEN, YELLOW, BLACK, WHITE, GRAY, ARMY_BLUE, ARMY_CREAM, ARMY_GREEN,
  DIAG1_BLUE, DIAG1_GRAY, DIAG1_GREEN, DIAG1_PINK, DIAG1_PURPLE,
  DIAG2_BLUE, DIAG2_GRAY, DIAG2_GREEN, DIAG2_PINK, DIAG2_PURPLE
}

[Serializable]
public enum StageStatus { LOCKED, AVAILABLE, COMPLETE }

[Serializable]
public class ItemSave {
  public int itemID;
  public int itemQty;
  public ItemSave(int id, int qty) { itemID = id; itemQty = qty; }
}

[Serializable]
public class PlayerSaveData {
  public string p_Name = "Player";
  public int p_level = 1;
  public int p_currentXP;
  public int p_totalXP;
  public int p_currentSP = 1;
  public int p_totalSP = 1;
  public long p_maxScore;
  public long p_lastScore;
  public int p_deaths;
  public float damage;
  public float critical;
  public float cureshield;
  public float dps;
  public float firerate;
  public bool expqty;
  public float movespeed;
  public float pierce;
  public float powerup;
  public float pushback;
  public bool shield;
  public int selection;
  public COLORTANK currentColor = COLORTANK.BLUE;
  public List<ItemSave> playerItems = new List<ItemSave>();
}

[Serializable]
public class StageData {
  public int id;
  public StageStatus status;
  public bool destroyMeter;
  public bool noDamage;
  public bool complete;
  public bool selected;
}

[Serializable]
public class OwnedSkill {
  public int id;
  public int qty;
  public OwnedSkill(int id, int qty) { this.id = id; this.qty = qty; }
}

[Serializable]
public class PlayerSkills {
  public List<OwnedSkill> ownedSkills = new List<OwnedSkill>();
}

// Not a record of the game: a class with most of what BinaryFormatter can write (every primitive,
// arrays of each kind, boxed values, a struct in place, a shared string, a cycle), so that the
// reader meets the records .NET uses beyond the game's shapes. Written to probe.dat.
[Serializable]
public struct Point {
  public int x;
  public double y;
}

[Serializable]
public class Probe {
  public string a = "shared";
  public string b;
  public double d = 1.5;
  public decimal m = 12.345m;
  public char c = '\u00e9';
  public byte u8 = 200;
  public sbyte s8 = -5;
  public short s16 = -300;
  public ushort u16 = 60000;
  public uint u32 = 4000000000;
  public ulong u64 = ulong.MaxValue;
  public DateTime when = new DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind.Utc);
  public TimeSpan span = TimeSpan.FromSeconds(90);
  public int[] ints = {1, 2, 3};
  public byte[] bytes = {1, 2};
  public string[] names = {"x", null, "y"};
  public object[] boxed = {1, "two", 3.0, null, null};
  public Point pt;
  public Point[] pts = new Point[2];
  public List<int> nums = new List<int> {5, 6};
  public Probe self;
  public Probe() {
    b = a;
    pt.x = 7;
    pt.y = -0.5;
    self = this;
  }
}

public static class Fixtures {
  public static PlayerSaveData FullProfile() {
    var p = new PlayerSaveData();
    p.p_Name = "Jogadora \u00d1and\u00fa \u2014 \u661f \U0001F680";
    p.p_level = 42;
    p.p_currentXP = 1234;
    p.p_totalXP = 987654;
    p.p_currentSP = 3;
    p.p_totalSP = 41;
    p.p_maxScore = long.MaxValue;
    p.p_lastScore = long.MinValue;
    p.p_deaths = -1;
    p.damage = 4f;
    p.critical = 2.5f;
    p.cureshield = 1f;
    p.dps = 0.1f;
    p.firerate = 3f;
    p.expqty = true;
    p.movespeed = 1f;
    p.pierce = 2f;
    p.powerup = 0f;
    p.pushback = 5f;
    p.shield = true;
    p.selection = 7;
    p.currentColor = COLORTANK.DIAG2_PURPLE;
    p.playerItems.Add(new ItemSave(0, 2));
    p.playerItems.Add(new ItemSave(1, 0));
    p.playerItems.Add(new ItemSave(3, 1));
    return p;
  }

  public static PlayerSaveData NoNameProfile() {
    var p = new PlayerSaveData();
    p.p_Name = null;
    p.currentColor = COLORTANK.RED;
    for (int k = 0; k < 5; ++k) p.playerItems.Add(new ItemSave(k, k * 10));
    return p;
  }

  public static List<StageData> Stages(int count) {
    var list = new List<StageData>();
    for (int i = 0; i < count; ++i) {
      var s = new StageData();
      s.id = i;
      s.status = i < 10 ? StageStatus.COMPLETE : i == 10 ? StageStatus.AVAILABLE : StageStatus.LOCKED;
      s.destroyMeter = i < 10 && i % 3 == 0;
      s.noDamage = i < 10 && i % 2 == 0;
      s.complete = i < 10;
      s.selected = i == 10;
      list.Add(s);
    }
    return list;
  }

  // What the game writes after a first completion of stage 1 with a hit and the milestone: stage 1
  // complete with two stars, stage 2 open and selected, the rest locked.
  public static List<StageData> FirstCompletion() {
    var list = new List<StageData>();
    for (int i = 0; i < 100; ++i) {
      var s = new StageData();
      s.id = i;
      s.status = i == 0 ? StageStatus.COMPLETE : i == 1 ? StageStatus.AVAILABLE : StageStatus.LOCKED;
      s.destroyMeter = i == 0;
      s.complete = i == 0;
      s.selected = i == 1;
      list.Add(s);
    }
    return list;
  }

  // What the game writes after buying the first attack skill's three levels, one level of the
  // skill it opens, and the first defence skill (ids of content/skills.json).
  public static PlayerSkills GameSkills() {
    var s = new PlayerSkills();
    s.ownedSkills.Add(new OwnedSkill(100, 3));
    s.ownedSkills.Add(new OwnedSkill(102, 1));
    s.ownedSkills.Add(new OwnedSkill(200, 1));
    return s;
  }

  public static PlayerSkills Skills(int count) {
    var s = new PlayerSkills();
    for (int k = 0; k < count; ++k) s.ownedSkills.Add(new OwnedSkill(100 + k, 1 + k % 3));
    return s;
  }
}

public static class Program {
  static int failures;

  static void Expect(bool ok, string file, string what) {
    if (ok) return;
    ++failures;
    Console.Error.WriteLine(file + ": " + what);
  }

  static void Same(object a, object b, string file, string member) {
    Expect(Equals(a, b), file, member + " is " + b + ", expected " + a);
  }

  static void CheckProfile(PlayerSaveData e, object root, string file) {
    var p = root as PlayerSaveData;
    Expect(p != null, file, "root is " + (root == null ? "null" : root.GetType().FullName));
    if (p == null) return;
    Same(e.p_Name, p.p_Name, file, "p_Name");
    Same(e.p_level, p.p_level, file, "p_level");
    Same(e.p_currentXP, p.p_currentXP, file, "p_currentXP");
    Same(e.p_totalXP, p.p_totalXP, file, "p_totalXP");
    Same(e.p_currentSP, p.p_currentSP, file, "p_currentSP");
    Same(e.p_totalSP, p.p_totalSP, file, "p_totalSP");
    Same(e.p_maxScore, p.p_maxScore, file, "p_maxScore");
    Same(e.p_lastScore, p.p_lastScore, file, "p_lastScore");
    Same(e.p_deaths, p.p_deaths, file, "p_deaths");
    Same(e.damage, p.damage, file, "damage");
    Same(e.critical, p.critical, file, "critical");
    Same(e.cureshield, p.cureshield, file, "cureshield");
    Same(e.dps, p.dps, file, "dps");
    Same(e.firerate, p.firerate, file, "firerate");
    Same(e.expqty, p.expqty, file, "expqty");
    Same(e.movespeed, p.movespeed, file, "movespeed");
    Same(e.pierce, p.pierce, file, "pierce");
    Same(e.powerup, p.powerup, file, "powerup");
    Same(e.pushback, p.pushback, file, "pushback");
    Same(e.shield, p.shield, file, "shield");
    Same(e.selection, p.selection, file, "selection");
    Same(e.currentColor, p.currentColor, file, "currentColor");
    Expect(p.playerItems != null, file, "playerItems is null");
    if (p.playerItems == null) return;
    Same(e.playerItems.Count, p.playerItems.Count, file, "playerItems.Count");
    for (int k = 0; k < Math.Min(e.playerItems.Count, p.playerItems.Count); ++k) {
      Same(e.playerItems[k].itemID, p.playerItems[k].itemID, file, "playerItems[" + k + "].itemID");
      Same(e.playerItems[k].itemQty, p.playerItems[k].itemQty, file, "playerItems[" + k + "].itemQty");
    }
  }

  static void CheckStages(List<StageData> e, object root, string file) {
    var l = root as List<StageData>;
    Expect(l != null, file, "root is " + (root == null ? "null" : root.GetType().FullName));
    if (l == null) return;
    Same(e.Count, l.Count, file, "Count");
    for (int k = 0; k < Math.Min(e.Count, l.Count); ++k) {
      string at = "[" + k + "].";
      Same(e[k].id, l[k].id, file, at + "id");
      Same(e[k].status, l[k].status, file, at + "status");
      Same(e[k].destroyMeter, l[k].destroyMeter, file, at + "destroyMeter");
      Same(e[k].noDamage, l[k].noDamage, file, at + "noDamage");
      Same(e[k].complete, l[k].complete, file, at + "complete");
      Same(e[k].selected, l[k].selected, file, at + "selected");
    }
  }

  static void CheckSkills(PlayerSkills e, object root, string file) {
    var s = root as PlayerSkills;
    Expect(s != null, file, "root is " + (root == null ? "null" : root.GetType().FullName));
    if (s == null) return;
    Expect(s.ownedSkills != null, file, "ownedSkills is null");
    if (s.ownedSkills == null) return;
    Same(e.ownedSkills.Count, s.ownedSkills.Count, file, "ownedSkills.Count");
    for (int k = 0; k < Math.Min(e.ownedSkills.Count, s.ownedSkills.Count); ++k) {
      Same(e.ownedSkills[k].id, s.ownedSkills[k].id, file, "ownedSkills[" + k + "].id");
      Same(e.ownedSkills[k].qty, s.ownedSkills[k].qty, file, "ownedSkills[" + k + "].qty");
    }
  }

  static object Load(string dir, string name) {
    using (var f = File.OpenRead(Path.Combine(dir, name))) return new BinaryFormatter().Deserialize(f);
  }

  static void Save(string dir, string name, object graph) {
    using (var f = File.Create(Path.Combine(dir, name))) new BinaryFormatter().Serialize(f, graph);
  }

  // The progress file the game wrote after its first stage was played to the win: 100 records,
  // stage 1 complete, stage 2 open and selected, the rest locked (the run's stars are its own).
  static int CheckStageOnePlayed(string path) {
    object root;
    using (var f = File.OpenRead(path)) root = new BinaryFormatter().Deserialize(f);
    string file = Path.GetFileName(path);
    var l = root as List<StageData>;
    Expect(l != null, file, "root is " + (root == null ? "null" : root.GetType().FullName));
    if (l == null) return 1;
    Same(100, l.Count, file, "Count");
    for (int k = 0; k < l.Count; ++k) {
      string at = "[" + k + "].";
      Same(k, l[k].id, file, at + "id");
      Same(k == 0 ? StageStatus.COMPLETE : k == 1 ? StageStatus.AVAILABLE : StageStatus.LOCKED, l[k].status, file,
           at + "status");
      Same(k == 0, l[k].complete, file, at + "complete");
      Same(k == 1, l[k].selected, file, at + "selected");
    }
    if (failures > 0) return 1;
    Console.WriteLine("BinaryFormatter read the game's " + file + ": stage 1 complete, stage 2 open and selected");
    return 0;
  }

  // The game's profile after an endless run ended as the first of its profile: the score is the
  // best, and both are the 64-bit fields .NET reads.
  static int CheckEndlessPlayed(string path) {
    object root;
    using (var f = File.OpenRead(path)) root = new BinaryFormatter().Deserialize(f);
    string file = Path.GetFileName(path);
    var p = root as PlayerSaveData;
    Expect(p != null, file, "root is " + (root == null ? "null" : root.GetType().FullName));
    if (p == null) return 1;
    Expect(p.p_maxScore > 0, file, "p_maxScore is " + p.p_maxScore);
    Same(p.p_maxScore, p.p_lastScore, file, "p_lastScore");
    if (failures > 0) return 1;
    Console.WriteLine("BinaryFormatter read the game's " + file + ": best score " + p.p_maxScore);
    return 0;
  }

  // Each file must deserialize whole as one of the game's three save records (the crash tests'
  // check that a file left after a kill is one the .NET build could still read).
  static int LoadEach(string[] args) {
    for (int k = 1; k < args.Length; ++k) {
      object root;
      try {
        using (var f = File.OpenRead(args[k])) root = new BinaryFormatter().Deserialize(f);
      } catch (Exception e) {
        Console.Error.WriteLine(args[k] + ": " + e.Message);
        return 1;
      }
      if (!(root is PlayerSaveData) && !(root is List<StageData>) && !(root is PlayerSkills)) {
        Console.Error.WriteLine(args[k] + ": root is " + (root == null ? "null" : root.GetType().FullName));
        return 1;
      }
    }
    Console.WriteLine("BinaryFormatter read " + (args.Length - 1) + " save files");
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length >= 1 && args[0] == "load") return LoadEach(args);
    if (args.Length != 2 || (args[0] != "write" && args[0] != "check" && args[0] != "probe" &&
                             args[0] != "stage-one-played" && args[0] != "endless-played")) {
      Console.Error.WriteLine("usage: Assembly-CSharp.exe write|check|probe DIR | stage-one-played|endless-played FILE | load FILE...");
      return 2;
    }
    if (args[0] == "stage-one-played") return CheckStageOnePlayed(args[1]);
    if (args[0] == "endless-played") return CheckEndlessPlayed(args[1]);
    string dir = args[1];
    if (args[0] == "probe") {
      Directory.CreateDirectory(dir);
      Save(dir, "probe.dat", new Probe());
      return 0;
    }
    if (args[0] == "write") {
      Directory.CreateDirectory(dir);
      Save(dir, "profile_full.dat", Fixtures.FullProfile());
      Save(dir, "profile_base.dat", new PlayerSaveData());
      Save(dir, "profile_noname.dat", Fixtures.NoNameProfile());
      Save(dir, "stages_100.dat", Fixtures.Stages(100));
      Save(dir, "stages_empty.dat", Fixtures.Stages(0));
      Save(dir, "player_stages_save.dat", Fixtures.FirstCompletion());
      Save(dir, "skills_20.dat", Fixtures.Skills(20));
      Save(dir, "skills_empty.dat", Fixtures.Skills(0));
      Save(dir, "player_skills_save.dat", Fixtures.GameSkills());
      return 0;
    }
    CheckProfile(Fixtures.FullProfile(), Load(dir, "profile_full.dat"), "profile_full.dat");
    CheckProfile(new PlayerSaveData(), Load(dir, "profile_base.dat"), "profile_base.dat");
    CheckProfile(Fixtures.NoNameProfile(), Load(dir, "profile_noname.dat"), "profile_noname.dat");
    CheckStages(Fixtures.Stages(100), Load(dir, "stages_100.dat"), "stages_100.dat");
    CheckStages(Fixtures.Stages(0), Load(dir, "stages_empty.dat"), "stages_empty.dat");
    CheckStages(Fixtures.FirstCompletion(), Load(dir, "player_stages_save.dat"), "player_stages_save.dat");
    CheckSkills(Fixtures.Skills(20), Load(dir, "skills_20.dat"), "skills_20.dat");
    CheckSkills(Fixtures.Skills(0), Load(dir, "skills_empty.dat"), "skills_empty.dat");
    CheckSkills(Fixtures.GameSkills(), Load(dir, "player_skills_save.dat"), "player_skills_save.dat");
    if (failures > 0) {
      Console.Error.WriteLine(failures + " mismatches");
      return 1;
    }
    Console.WriteLine("BinaryFormatter read all 9 files; every member matches");
    return 0;
  }
}
