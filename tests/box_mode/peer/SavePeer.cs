// The interoperability peer of the box save files: .NET's own binary formatter reads a file and prints its
// object tree, or writes a box of its own and prints that. The tree text is the one the C++ test prints.
//   mono RebusGame.exe read FILE
//   mono RebusGame.exe write FILE
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

namespace PictavoNewModeUserPlaymode {

[Serializable]
public class SavedCard {
  public int cardOrder;
  public byte[] cardImage;
}

[Serializable]
public class SavedLevel {
  public int inBoxOrder;
  public string[] answers;
  public byte[] previewImage;
  public SavedCard[] cards;
}

[Serializable]
public class SavedBox {
  public int boxOrder;
  public SavedLevel[] levels;
}

public static class SavePeer {
  static string Hex(byte[] bytes) {
    var text = new StringBuilder();
    foreach (byte b in bytes) text.Append(b.ToString("x2"));
    return text.ToString();
  }

  static string Fnv(byte[] bytes) {
    ulong hash = 14695981039346656037UL;
    foreach (byte b in bytes) { hash ^= b; hash *= 1099511628211UL; }
    return hash.ToString("x16");
  }

  static string Bytes(byte[] bytes) {
    return bytes == null ? "null" : bytes.Length + " bytes " + Fnv(bytes);
  }

  static string Tree(SavedBox box) {
    var t = new StringBuilder();
    t.Append("box " + box.boxOrder + "\n");
    if (box.levels == null) { t.Append(" levels null\n"); return t.ToString(); }
    t.Append(" levels " + box.levels.Length + "\n");
    foreach (SavedLevel level in box.levels) {
      if (level == null) { t.Append("  level null\n"); continue; }
      t.Append("  level " + level.inBoxOrder + "\n");
      if (level.answers == null) {
        t.Append("   answers null\n");
      } else {
        t.Append("   answers " + level.answers.Length + "\n");
        foreach (string answer in level.answers)
          t.Append("    " + (answer == null ? "null" : Hex(Encoding.UTF8.GetBytes(answer))) + "\n");
      }
      t.Append("   preview " + Bytes(level.previewImage) + "\n");
      if (level.cards == null) { t.Append("   cards null\n"); continue; }
      t.Append("   cards " + level.cards.Length + "\n");
      foreach (SavedCard card in level.cards)
        t.Append(card == null ? "    card null\n" : "    card " + card.cardOrder + " " + Bytes(card.cardImage) + "\n");
    }
    return t.ToString();
  }

  static byte[] Noise(int length, uint seed) {
    var bytes = new byte[length];
    for (int i = 0; i < length; ++i) { seed = seed * 1664525u + 1013904223u; bytes[i] = (byte)(seed >> 24); }
    return bytes;
  }

  // A box of four rebuses of two to four cards, answers with Cyrillic letters, one long answer (a
  // multi-byte length prefix) and one answer string shared by two rebuses (written once, then referenced).
  static SavedBox OwnBox() {
    string shared = "общий ответ";
    var box = new SavedBox { boxOrder = 7, levels = new SavedLevel[4] };
    for (int l = 0; l < 4; ++l) {
      var level = new SavedLevel { inBoxOrder = l + 1, previewImage = Noise(100 + 900 * l, (uint)l) };
      level.answers = l == 1 ? new[] { "ёжик", new string('я', 80), shared } : new[] { "слово" + l, shared };
      level.cards = new SavedCard[2 + l % 3];
      for (int c = 0; c < level.cards.Length; ++c)
        level.cards[c] = new SavedCard { cardOrder = c + 1, cardImage = Noise(50 + 37 * c + l, (uint)(10 * l + c)) };
      box.levels[l] = level;
    }
    box.levels[3].previewImage = new byte[0];
    return box;
  }

  public static int Main(string[] args) {
    if (args.Length != 2) { Console.Error.WriteLine("usage: read|write FILE"); return 2; }
    var formatter = new BinaryFormatter();
    if (args[0] == "write") {
      SavedBox box = OwnBox();
      using (var file = File.Create(args[1])) formatter.Serialize(file, box);
      Console.Write(Tree(box));
      return 0;
    }
    using (var file = File.OpenRead(args[1])) {
      object root = formatter.Deserialize(file);
      var box = root as SavedBox;
      if (box == null) { Console.Error.WriteLine("root is " + root.GetType().FullName); return 1; }
      Console.Write(Tree(box));
    }
    return 0;
  }
}

}  // namespace PictavoNewModeUserPlaymode
